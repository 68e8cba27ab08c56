#pragma once
// The booking templates "Vorlagen" (TVorlagenPlanDlg) in its two roles: the master-data page,
// where templates are made, changed, copied, deleted, ordered and printed, and the modal
// chooser "Vorlage auswählen" with "&Übernehmen" and "Abbre&chen". A thin window over core's
// vorlagen.h; templates are edited in a fresh booking editor in its template mode. Also the
// name dialog TVorlageNeuDlg and "Neu von Vorlage", the flow that every booking list shares.

#include <QDialog>
#include <cstdint>
#include <functional>
#include <optional>

#include "core/model/buch.h"
#include "core/persistence/einstellungen.h"
#include "ui/bookings/f_buchungdaten.h"
#include "ui/shell/gastfenster.h"

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tessavo::ui {

class TVorlagenPlanDlg : public QDialog {
  Q_OBJECT
 public:
  // `waehler`: the chooser; otherwise the page, embedded in its host. `geaendert` is told
  // whenever the book changed (a template made, changed or deleted).
  TVorlagenPlanDlg(Buch& buch, Einstellungen& einstellungen, bool waehler, std::function<void()> geaendert,
                   QWidget* parent = nullptr);

  // The list anew from Vorlagen (column widths from the settings); the entry of the same name
  // as before is selected again.
  void Aufbauen();
  // The selected template's position in Vorlagen; -1 for the root.
  int Auswahl() const;
  // The chosen template's number after "&Übernehmen".
  std::int32_t GewaehlteNummer() const { return gewaehlt_; }

  // Commands (buttons, popup menu, keys, double click).
  void EinfgBtnClick();
  void BearbeitenBtnClick();
  void CopyBtnClick();
  void LoeschBtnClick();
  void NachObenBtnClick();
  void NachUntenBtnClick();
  void DruckBtnClick();
  void UebernahmeBtnClick();

  QTreeWidget* Liste() const { return liste_; }

 public slots:
  void reject() override;  // the page cannot be closed by Esc
  void done(int ergebnis) override;  // the chooser writes its place, size and widths

 protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;
  void keyPressEvent(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void KnoepfeSetzen();
  void Waehle(int position);
  void BreitenLesen();
  void EinstellungenSchreiben() const;
  // Edits `satz` in a fresh editor in template mode; stores it on OK and selects it.
  void Bearbeiten(const buchungstyp& satz, bool neu);

  Buch& buch_;
  Einstellungen& einst_;
  bool waehler_;
  std::function<void()> geaendert_;
  std::int32_t gewaehlt_ = 0;
  bool fuellen_ = false;  // set while the list is filled: no selection events

  QLabel* leerPanel_ = nullptr;
  QTreeWidget* liste_ = nullptr;
  QTreeWidgetItem* wurzel_ = nullptr;
  QLabel* hinweisLabel_ = nullptr;
  QPushButton* einfgBtn_ = nullptr;
  QPushButton* bearbeitenBtn_ = nullptr;
  QPushButton* copyBtn_ = nullptr;
  QPushButton* loeschBtn_ = nullptr;
  QToolButton* nachObenBtn_ = nullptr;
  QToolButton* nachUntenBtn_ = nullptr;
  QPushButton* druckBtn_ = nullptr;
  QPushButton* uebernahmeBtn_ = nullptr;
  QPushButton* abbruchBtn_ = nullptr;
  QMenu* popup_ = nullptr;
  QAction* neu1_ = nullptr;
  QAction* bearbeiten1_ = nullptr;
  QAction* lschen1_ = nullptr;
};

// The page "&Vorlagen" of the master data: the window without the chooser's buttons.
class TVorlagenSeite : public Gastfenster {
  Q_OBJECT
 public:
  explicit TVorlagenSeite(const GastKontext& kontext, QWidget* parent = nullptr);
  void Aktualisieren() override;
  TVorlagenPlanDlg* Fenster() const { return fenster_; }

 private:
  TVorlagenPlanDlg* fenster_ = nullptr;
};

// Registers the page as the hosted window of Ansicht::Vorlagen.
void VorlagenRegistrieren();

// The chooser "Vorlage auswählen": the chosen template's number, nullopt on "Abbre&chen".
std::optional<std::int32_t> VorlageWaehlen(Buch& buch, Einstellungen& einstellungen, QWidget* parent,
                                           const std::function<void()>& geaendert);

// "Neu von &Vorlage" of the booking lists and "Buchung von Vorlage..." (F6): the chooser, then
// the chosen template's use counted, a new booking from it through the editor (the
// new-booking sequence, once) and the templates page marked stale. The context's `geaendert`
// hears of every change of the book (a use counted counts); `nachSpeichern` is told what was
// stored. True when a booking was stored.
bool NeuVonVorlage(const GastKontext& kontext, QWidget* parent, const NachSpeichern& nachSpeichern = {});

// "Als Vorlage speichern": the name for a template to store, with the names there are; a click
// on one takes it (to replace that template). OK only with a name.
class TVorlageNeuDlg : public QDialog {
  Q_OBJECT
 public:
  TVorlageNeuDlg(const Buch& buch, QWidget* parent = nullptr);
  QLineEdit* VorlageNameEdit() const { return nameEdit_; }
  QListWidget* VorlagenListBox() const { return liste_; }

 private:
  QLineEdit* nameEdit_ = nullptr;
  QListWidget* liste_ = nullptr;
  QPushButton* okBtn_ = nullptr;
};

}  // namespace tessavo::ui
