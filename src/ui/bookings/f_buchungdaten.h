#pragma once
// The booking editor "Buchung bearbeiten": a thin form over BuchungDatenModell. It passes the
// typed texts to the model on change and on leaving a field, shows the model's state and
// shows the model's messages through the message seam. Storing is the caller's job; the two
// common store sequences are the free functions at the end.

#include <QDialog>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/bookings/buchungseditor.h"
#include "core/model/buch.h"
#include "core/persistence/einstellungen.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QToolButton;

namespace tessavo::ui {

class TBuchungDatenDlg : public QDialog {
  Q_OBJECT
 public:
  TBuchungDatenDlg(Buch& buch, Einstellungen& einstellungen, QWidget* parent = nullptr);

  // Fills the editor with one record for `modus` (1..6) and shows its state; exec() follows.
  void Oeffnen(const buchungstyp& satz, int modus, bool neu, bool vonRecord);

  BuchungDatenModell& Modell() { return modell_; }
  const BuchungDatenModell& Modell() const { return modell_; }

  // The check boxes the callers set before and read after showing.
  QCheckBox* RepeatCBox() const { return repeatCBox_; }
  QCheckBox* TextbeibehaltenCBox() const { return textbeibehaltenCBox_; }
  QCheckBox* TerminCBox() const { return terminCBox_; }

  // "Buchen"/"Speichern" or Enter: checks through the model, closes with OK when it passes.
  void OkBtnClick();

 protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void Aufbauen();
  void Verbinden();
  // Model -> widgets; `quelle` is the widget being typed in, whose text is left alone.
  void Anzeigen(QObject* quelle = nullptr);
  void ListenFuellen();
  void Verlassen(QObject* feld);
  void FokusSetzen(BuchungsFeld feld);
  void BetragAnzeigen(QLineEdit* feld, const std::string& text, QObject* quelle);

  Buch& buch_;
  Einstellungen& einst_;
  BuchungDatenModell modell_;
  bool anzeigen_ = false;  // set while the form is filled from the model: no events back

  QLabel* hinweisLabel1_ = nullptr;
  QLabel* hinweisLabel2_ = nullptr;
  QLabel* hauptLabel_ = nullptr;
  QLabel* identNrLabel_ = nullptr;
  QLabel* buchungstypLabel_ = nullptr;
  QLabel* rueckbuchgLabel_ = nullptr;
  QLabel* warnungPanel_ = nullptr;

  QLabel* datumLabel_ = nullptr;
  QLineEdit* datumEdit_ = nullptr;
  QToolButton* datumBtn_ = nullptr;
  QCheckBox* terminCBox_ = nullptr;
  QLabel* nameLabel_ = nullptr;
  QLineEdit* nameEdit_ = nullptr;

  QLabel* kontoLabel_ = nullptr;
  QLineEdit* konto1CBox_ = nullptr;
  QLabel* konto1Label_ = nullptr;
  QLabel* rubrikLabel_ = nullptr;
  QLineEdit* konto2CBox_ = nullptr;
  QLabel* konto2Label_ = nullptr;

  QLabel* bruttoBetragLabel_ = nullptr;
  QLineEdit* bruttoBetragEdit_ = nullptr;
  QToolButton* bruttoEditBtn_ = nullptr;
  QLabel* nettoBetragLabel_ = nullptr;
  QLineEdit* nettoBetragEdit_ = nullptr;
  QToolButton* nettoEditBtn_ = nullptr;
  QLabel* bruttoBuchungLabel_ = nullptr;
  QToolButton* clipBoardInsertBtn_ = nullptr;
  QButtonGroup* bnGruppe_ = nullptr;

  QWidget* mwstPanel_ = nullptr;
  QLabel* mwstSatzLabel_ = nullptr;
  QComboBox* mwstCBox_ = nullptr;
  QLabel* mwstLabel_ = nullptr;
  QLabel* steuerbetragLabel_ = nullptr;
  QLineEdit* steuerbetragEdit_ = nullptr;
  QToolButton* steuerEditBtn_ = nullptr;
  QToolButton* clipBoardInsertSteuerBtn_ = nullptr;

  QLabel* kstLabel_ = nullptr;
  QLineEdit* kstelleCBox_ = nullptr;
  QLabel* kstelleLabel_ = nullptr;

  QLabel* btextLabel_ = nullptr;
  QComboBox* btextCBox_ = nullptr;
  QLabel* bemerkungLabel_ = nullptr;
  QComboBox* bemerkungCBox_ = nullptr;
  QLabel* belegLabel_ = nullptr;
  QLineEdit* belegNrEdit_ = nullptr;
  QCheckBox* storniertCBox_ = nullptr;

  // Recurring bookings (modes 4 and 5).
  QGroupBox* rgmBuchgPanel_ = nullptr;
  QLineEdit* faelligEdit_ = nullptr;
  QButtonGroup* zeitRBtn_ = nullptr;
  QListWidget* monatsListBox1_ = nullptr;
  QListWidget* monatsListBox2_ = nullptr;
  QCheckBox* unbegrenztChbox_ = nullptr;
  QLabel* endeDatumLabel_ = nullptr;
  QLineEdit* endeDatumEdit_ = nullptr;

  QCheckBox* repeatCBox_ = nullptr;
  QCheckBox* textbeibehaltenCBox_ = nullptr;
  QPushButton* vorlageOpenBtn_ = nullptr;
  QPushButton* vorlageSaveBtn_ = nullptr;
  QPushButton* stapelBtn_ = nullptr;
  QPushButton* resetBtn_ = nullptr;
  QPushButton* okBtn_ = nullptr;
  QPushButton* cancelBtn_ = nullptr;
};

// What the new-booking sequence remembers between bookings: the last date and booking text
// entered and whether "Buchungstext beibehalten" was ticked. The date starts as 0 (= today).
struct BuchungsGedaechtnis {
  double datum = 0;
  std::string buchungstext;
  bool textBehalten = false;
};
// The program's one memory, kept for the session.
BuchungsGedaechtnis& EditorGedaechtnis();

// Presets of "Neue Buchung" (the journal's selection); 0 = none.
struct NeueBuchungVorgabe {
  std::int32_t konto1 = 0;
  std::int32_t konto2 = 0;
};

// Told what one OK of the editor stored, before the editor shows again, so that a list
// behind it shows each booking as soon as it is stored.
using NachSpeichern = std::function<void(const std::vector<Gespeichert>&)>;

// The new-booking sequence of "Neue Buchung": shows the editor with a fresh record, stores
// what was entered (Buchungen or Terminbuchungen) and starts again while "Ne&u wiederholen"
// is ticked. True when the book changed.
bool NeueBuchung(Buch& buch, Einstellungen& einstellungen, QWidget* parent,
                 const NeueBuchungVorgabe& vorgabe = {}, const NachSpeichern& gespeichert = {});

// The change sequence of "Bearbeiten" for the booking at `position` of Buchungen. True when
// the book changed.
bool BuchungAendern(Buch& buch, Einstellungen& einstellungen, int position, QWidget* parent);

// "Kopieren": the new-booking sequence once, with a copy of `quelle` under a new number.
bool BuchungKopieren(Buch& buch, Einstellungen& e, const buchungstyp& quelle, QWidget* parent);

// "Neu von Vorlage" after the chooser: counts the use of the template at `position` of
// Vorlagen and runs the new-booking sequence once with a booking made from it. True when a
// booking was stored.
bool BuchungVonVorlage(Buch& buch, Einstellungen& e, int position, QWidget* parent,
                       const NachSpeichern& nachSpeichern = {});

}  // namespace tessavo::ui
