#pragma once
// The main window: owns the open book, offers every command as an action and hosts the
// working windows on three pages. The document flows live in core (TFileMenuHandler); this
// class shows their dialogs and messages and keeps the widgets in step.

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <array>
#include <functional>
#include <atomic>
#include <memory>
#include <vector>

#include "core/model/buch.h"
#include "core/persistence/einstellungen.h"
#include "core/shell/ansichten.h"
#include "core/shell/buchvorlagen.h"
#include "core/shell/dokument.h"
#include "ui/shell/gastfenster.h"
#include "ui/shell/seiten.h"

class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTabWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace tessavo {
struct Gespeichert;
}

namespace tessavo::ui {

class TAssistent1Dlg;
class TKtoStandDlg;
class TNotizenDlg;
class TNeuAuswahlDlg;

// Creates a hosted window; later windows register themselves here.
using GastFabrik = std::function<Gastfenster*(const GastKontext&, QWidget* parent)>;
void GastfensterRegistrieren(Ansicht ansicht, GastFabrik fabrik);

class TFormMain : public QMainWindow, public DokumentUmgebung {
  Q_OBJECT
 public:
  // `einstellungsDatei`: the settings file to read now and write at shut-down.
  explicit TFormMain(const std::string& einstellungsDatei, QWidget* parent = nullptr);
  ~TFormMain() override;

  // Runs after show(): recent files, the command-line book, the welcome timer.
  void Starten(const QStringList& argumente);

  QAction* Aktion(const char* name) const { return aktionen_.value(QString::fromLatin1(name)); }
  TFileMenuHandler& Dokument() { return dok_; }
  Buch& OffenesBuch() { return buch_; }
  Einstellungen& Einstellung() { return einst_; }
  VeralteteAnsichten& Veraltet() { return veraltet_; }
  QTabWidget* Seiten() const { return seiten_; }
  QTabWidget* Reiter(int seite) const { return reiter_[std::size_t(seite)]; }
  QTreeWidget* Ordner() const { return ordner_; }
  QTimer& AutosaveTimer() { return autosave_; }
  // The hosted window, or nullptr while it was not created.
  Gastfenster* Fenster(Ansicht ansicht) const;
  // The floating balance window, or nullptr while it is closed.
  TKtoStandDlg* KontoStand() const;
  // Shows a window as its action does.
  void Zeigen(const Ziel& ziel);
  // Sets Modified; what hosted windows call after changing the book.
  void Geaendert();
  // Bookings changed: every window showing bookings or figures becomes stale, the floating
  // balance window follows; sets Modified.
  void BuchungenGeaendert();
  // Accounts or categories changed in window `von`: every other window but the filters
  // becomes stale, the floating balance window follows; sets Modified.
  void KontenGeaendert(Ansicht von);

  // DokumentUmgebung
  int Melden(const Meldung& meldung) override;
  std::optional<std::string> OeffnenDialog(const std::vector<std::string>& filter) override;
  std::optional<std::string> SpeichernDialog(const std::vector<std::string>& filter,
                                             const std::string& vorschlag) override;
  bool DateiExistiert(const std::string& pfad) override;
  LadeErgebnis BuchOeffnen(const std::string& pfad) override;
  DateiErgebnis BuchSpeichern(const std::string& pfad) override;
  bool BuchSchreibgeschuetzt() override;
  void AnsichtenSichern() override;
  bool NeuesBuchAnlegen() override;
  void BuchSchliessen() override;
  void TitelAktualisieren() override;
  void LetztesVerzeichnis(const std::string& verzeichnis) override;
  std::optional<std::string> KopieDialog(const std::vector<std::string>& filter, const std::string& endung,
                                         const std::string& vorschlag) override;
  void KopieVerzeichnis(const std::string& verzeichnis) override;

  // The first-steps assistant after a new or continued book; a shown one is replaced.
  void AssistentZeigen();
  // The assistant while it is open, else nullptr.
  TAssistent1Dlg* Assistent() const;

 protected:
  // The new-book dialog: the entry chosen from `liste`, nullopt when cancelled.
  virtual std::optional<TVorlagenObject> NeuesBuchWahl(std::vector<TVorlagenObject> liste);
  // The load of a book into a fresh one; runs on the worker thread, never in the window's.
  virtual LadeErgebnis BuchLaden(Buch& ziel, const std::string& pfad, const LadeOptionen& optionen);
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  struct Platz {
    Ansicht ansicht;
    QString name;
    const char* erzeugt = nullptr;
    QWidget* rahmen = nullptr;  // the panel the window lives in
    Gastfenster* fenster = nullptr;
  };
  struct Gruppe {
    QLabel* ueberschrift = nullptr;
    QStackedWidget* stapel = nullptr;
    std::vector<int> plaetze;  // indexes into plaetze_
    int gewaehlt = 0;
  };

  void AktionenAnlegen();
  void MenuesAnlegen();
  void SymbolleisteAnlegen();
  void SeitenAnlegen();
  void StatusleisteAnlegen();
  void OrdnerAufbauen();
  void ZuletztGeoeffnetZeigen();
  void NeuVonVorlageAusfuehren();
  void VoreinstellungenUebernommen();
  // "Als Vorlage speichern...".
  void AlsVorlageSpeichern();
  void AssistentSchliessen();
  // Shows stored bookings in the journal as soon as they are stored (when it exists).
  std::function<void(const std::vector<Gespeichert>&)> InsJournal();
  void FreigabenSetzen();
  void BuchUiAn();
  void BuchUiAus();
  void ReiterGezeigt(int seite, int reiter);
  void UnterfensterWaehlen(int seite, int reiter, int unterfenster);
  void FensterZeigen(int platz);
  void MwstReiterAnpassen();
  void Willkommen();
  void AktionAusfuehren(const QString& name);
  void EinstellungenSichern();
  // The one refresh of the floating balance window after bookings or accounts changed: it
  // jumps to today when its after-booking box is ticked.
  void KontostaendeAnzeigen();
  // Opens the floating balance window, or brings it to front.
  void KontoStandOeffnen();
  void NotizenOeffnen();
  void NotizenSichern();    // at the end of the run: the window closed, the file written
  void NotizenSpeichern();
  // Whether the floating balance window is open goes into the settings while a book is open,
  // so that the next book opens it again.
  void KontoStandOffenMerken();
  // Loads on a worker thread; while it takes longer than a moment the window stays live with
  // a progress bar and "Abbrechen", and the commands that would disturb the load are off.
  LadeErgebnis ImHintergrundLaden(Buch& ziel, const std::string& pfad, LadeOptionen optionen);
  // An empty book with the same last file and clock takes the open book's place; the old one
  // is freed on a pool thread.
  void AltesBuchFreigeben();
  Buch FrischesBuch() const;
  KennwortAbfrage FensterKennwortAbfrage();
  // DateiAbschlussAction: save, the year-end dialog, then the continuation or a plain New.
  void DateiAbschluss();

  Buch buch_;
  Einstellungen einst_;
  std::string einstellungsDatei_;
  TFileMenuHandler dok_;
  VeralteteAnsichten veraltet_;
  bool buchOffen_ = false;
  bool laden_ = false;                  // a load runs on the worker and the window is live
  std::atomic<bool> ladenStopp_{false};  // "Abbrechen": the worker stops at its next report
  bool schliessenNachLaden_ = false;     // the window was closed during a load

  QHash<QString, QAction*> aktionen_;
  QMenu* dateiMenue_ = nullptr;
  QAction* zuletztTrenner_ = nullptr;
  std::vector<QAction*> zuletztAktionen_;
  QToolBar* symbolleiste_ = nullptr;
  QSplitter* teiler_ = nullptr;
  QTreeWidget* ordner_ = nullptr;
  QLabel* ueberschrift_ = nullptr;  // title band: the shown window's name
  QLabel* hinweis_ = nullptr;       // title band: "... wird erzeugt"
  QPointer<TKtoStandDlg> kontoStand_;  // the floating balance window while it is open
  // The user's notes of the run: read at start, written at the end (unless a damaged file
  // could not be put aside).
  std::vector<notiztyp> notizen_;
  bool notizenSpeichern_ = true;
  QPointer<TNotizenDlg> notizenDlg_;
  QPointer<TAssistent1Dlg> assistent_;
  QPointer<TNeuAuswahlDlg> neuAuswahl_;  // made once, refilled for each new book
  QTabWidget* seiten_ = nullptr;
  std::array<QTabWidget*, 3> reiter_{};
  QWidget* mwstReiter_ = nullptr;
  std::vector<Platz> plaetze_;
  std::array<std::vector<Gruppe>, 3> gruppen_;
  QLabel* bezeichnung_ = nullptr;
  QLabel* ladeText_ = nullptr;
  QProgressBar* ladeLeiste_ = nullptr;
  QPushButton* ladeAbbrechen_ = nullptr;
  QTimer autosave_;
  QTimer willkommen_;
};

}  // namespace tessavo::ui
