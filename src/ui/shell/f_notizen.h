#pragma once
// "Notizen" (TNotizenDlg): the user's notes of the program run as a list or as icons with a
// detail panel, and "Notizdaten bearbeiten" (TNotizDatenDlg) for one note. The list itself
// belongs to the main window (loaded at start, saved at the end); these windows change it.

#include <QDialog>
#include <functional>
#include <vector>

#include "core/model/records.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSplitter;

namespace tessavo::ui {

class TNotizDatenDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TNotizDatenDlg(QWidget* parent = nullptr);

  // Shows the note's fields; on OK they are written back into it. False when cancelled.
  bool Bearbeiten(notiztyp& notiz);

 private:
  void OkBtnClick();

  QLineEdit* betreffEdit_ = nullptr;
  QPlainTextEdit* textEdit_ = nullptr;
  QLineEdit* datumEdit_ = nullptr;
  QRadioButton* offen_ = nullptr;
  QRadioButton* erledigt_ = nullptr;
  QCheckBox* wichtigCBox_ = nullptr;
  QPushButton* okBtn_ = nullptr;
  double datum_ = 0;
};

class TNotizenDlg : public QWidget {
  Q_OBJECT
 public:
  // `heute` gives the date of a new note; `geaendert` is told after every change of the list.
  TNotizenDlg(std::vector<notiztyp>& notizen, std::function<double()> heute, std::function<void()> geaendert,
              QWidget* hauptfenster);

  void EinfgBtnClick();
  void BearbeitenBtnClick();
  void KopierenClick();
  void LoeschBtnClick();

  QListWidget* Liste() const { return liste_; }

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

 private:
  void ListeAufbauen(int waehlen = 0);
  void AuswahlZeigen();
  int Gewaehlt() const;  // index into the notes, -1 for none
  // A new note or a copy through the dialog; on OK appended and selected.
  void Hinzufuegen(notiztyp notiz);
  void EinstellungenLesen(QWidget* hauptfenster);

  std::vector<notiztyp>& notizen_;
  std::function<double()> heute_;
  std::function<void()> geaendert_;
  QListWidget* liste_ = nullptr;
  QSplitter* teiler_ = nullptr;
  QWidget* details_ = nullptr;
  QPlainTextEdit* detailMemo_ = nullptr;
  QLabel* datumLabel_ = nullptr;
  QLabel* wichtigImage_ = nullptr;
  QCheckBox* detailCBox_ = nullptr;
  QRadioButton* listeRBtn_ = nullptr;
  QRadioButton* symbolRBtn_ = nullptr;
  QPushButton* bearbeitenBtn_ = nullptr;
  QPushButton* loeschBtn_ = nullptr;
  QMenu* popup_ = nullptr;
  QAction* bearbeiten1_ = nullptr;
  QAction* loeschen1_ = nullptr;
  QAction* kopieren1_ = nullptr;
  int detailHoehe_ = 120;
  // Kept for the settings file, not used.
  int sortierung1_ = 1, sortierung2_ = 1;
  bool report_ = false;
};

}  // namespace tessavo::ui
