#pragma once
// "Kontenplan organisieren" (TrubrikOrganisationDlg): the bookings of one category, as the
// journal lists them for an account node and a period, to be moved to another category, or
// the category itself moved in the hierarchy; the target is chosen in "Zielrubrik auswählen"
// (TrubrikAuswahlDlg). Thin windows over core's RubrikZielAuswahl and Buchungsliste.

#include <QDialog>
#include <cstdint>
#include <memory>
#include <optional>

#include "core/bookings/f_buchungliste.h"
#include "core/masterdata/rubrikorganisation.h"
#include "core/persistence/einstellungen.h"

class QLabel;
class QMenu;
class QPushButton;
class QTableView;
class QTreeWidget;

namespace tessavo::ui {

class JournalModell;

class TrubrikAuswahlDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TrubrikAuswahlDlg(QWidget* parent = nullptr);

  // Builds the tree for the category and the mode, shows the dialog modally and returns the
  // target (0 for the root) once the question was answered Yes; nullopt when cancelled.
  std::optional<std::int32_t> Waehlen(const Buch& buch, std::int32_t rubrik, Verschiebeart modus);

  QTreeWidget* AuswahlTreeView() const { return baum_; }
  QPushButton* OkBtn() const { return okBtn_; }
  QLabel* HinweisLabel() const { return hinweisLabel_; }

 private:
  void KnotenGewaehlt();
  void OkBtnClick();
  std::int32_t Gewaehlt() const;

  std::unique_ptr<RubrikZielAuswahl> auswahl_;
  QTreeWidget* baum_ = nullptr;
  QLabel* hinweisLabel_ = nullptr;
  QLabel* alterPfadLabel_ = nullptr;
  QPushButton* okBtn_ = nullptr;
};

class TrubrikOrganisationDlg : public QDialog {
  Q_OBJECT
 public:
  // rubrik: a category that OrganisierenMoeglich allows; `ziel` is the one target dialog of
  // the run.
  TrubrikOrganisationDlg(Buch& buch, const Einstellungen& einstellungen, std::int32_t rubrik, TrubrikAuswahlDlg& ziel,
                         QWidget* parent = nullptr);
  ~TrubrikOrganisationDlg() override;

  // Whether anything was moved (the caller marks windows stale and the book modified).
  bool Verschoben() const { return verschoben_; }
  // Whether the view settings changed when the window closed.
  bool AnsichtGeaendert() const { return ansichtGeaendert_; }

  void BuchungBtnClick();  // "Buchung &verschieben"
  void RubrikBtnClick();   // "&Rubrik verschieben"
  void AlleMarkieren();

  const Buchungsliste& Liste() const { return liste_; }
  QTableView* BuchgListView() const { return tabelle_; }

 protected:
  void done(int ergebnis) override;
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

 private:
  void ListeAufbauen(const std::function<void()>& schritt);
  void KnoepfeSetzen();
  std::vector<int> GewaehltePositionen() const;

  Buch& buch_;
  std::int32_t rubrik_;
  TrubrikAuswahlDlg& ziel_;
  Buchungsliste liste_;
  bool bauen_ = false;
  bool verschoben_ = false;
  bool ansichtGeaendert_ = false;

  QLabel* alterPfadLabel_ = nullptr;
  QLabel* hinweisLabel_ = nullptr;
  QTreeWidget* kontoBaum_ = nullptr;
  QTreeWidget* monatBaum_ = nullptr;
  QTableView* tabelle_ = nullptr;
  JournalModell* modell_ = nullptr;
  QPushButton* buchungBtn_ = nullptr;
  QPushButton* rubrikBtn_ = nullptr;
  QMenu* popup_ = nullptr;
  QAction* verschieben1_ = nullptr;
};

}  // namespace tessavo::ui
