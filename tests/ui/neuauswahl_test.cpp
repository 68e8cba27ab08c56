// New books through the main window: the new-book dialog with templates from the template
// directory, Cancel after the open book was closed, a template that is gone, "Als Vorlage
// speichern" with its file-name checks, the welcome dialog's way to a new book.

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "core/model/neuesbuch.h"
#include "core/persistence/datmodul.h"
#include "core/persistence/kennwort.h"
#include "core/shell/buchvorlagen.h"
#include "support/antworten.h"
#include "support/buchbauer.h"
#include "support/fenster.h"
#include "ui/shell/f_assistent.h"
#include "ui/shell/f_neuauswahl.h"
#include "ui/shell/f_passwort.h"
#include "ui/shell/f_template.h"
#include "ui/shell/mainform.h"
#include "ui/shell/meldungen.h"
#include "ui/shell/willkommen.h"

using namespace tessavo;
using namespace tessavo::ui;
using test::MitDialogen;

// init gives each test function a fresh config directory, so templates written in one function
// never show up in the next.
class NeuAuswahlTest : public QObject {
  Q_OBJECT

  test::Antworten antworten_;
  // Held by unique_ptr so that init can replace it. Replacing it deletes the previous directory
  // together with its files.
  std::unique_ptr<QTemporaryDir> konfig_;

  // The window reads its ini from the config directory; the templates it offers are the ones under
  // Vorlagen() beside it.
  std::unique_ptr<TFormMain> Fenster() {
    auto f = std::make_unique<TFormMain>(konfig_->filePath("tessavo.ini").toStdString());
    f->show();
    return f;
  }
  std::string Vorlagen() const { return konfig_->filePath("vorlagen").toStdString(); }
  // A template with a booking, a scheduled and a recurring booking and a booking template.
  void VorlageAnlegen(const std::string& kurz, const std::string& lang, const std::string& kennwort = "") {
    Buch b;
    test::VereinMitJederBuchungsart(b, false);
    // The encoded password goes into the master data. It is empty by default; the "Sesam" template
    // uses it to make opening ask for a password.
    b.stammdaten.kennwort = KennwortKodieren(kennwort).value();
    // The template is written into Vorlagen() under the short name kurz, with lang as its
    // description.
    const DateiErgebnis e = VorlageSpeichern(b, Vorlagen(), kurz, lang);
    QVERIFY2(e, e.meldung.c_str());
  }
  // Collects the list rows as text, so the whole list can be compared in one QCOMPARE.
  static QStringList Zeilen(const QListWidget* liste) {
    QStringList z;
    for (int i = 0; i < liste->count(); ++i) z << liste->item(i)->text();
    return z;
  }

 private slots:
  void init() {
    konfig_ = std::make_unique<QTemporaryDir>();
    // Clears the recorded questions and the scripted answers left from the previous function.
    antworten_ = {};
    antworten_.ja = antworten_.sonst = kKnopfAbbrechen;
    SetzeAntworter(antworten_.Frage());
  }
  void cleanup() { SetzeAntworter(nullptr); }

  void templateFromTheConfigDirectoryMakesABookWithoutBookings() {
    VorlageAnlegen("Verein", "Für Vereine mit Beiträgen");
    auto f = Fenster();
    const int gezeigt =
        MitDialogen<TNeuAuswahlDlg>({[&](TNeuAuswahlDlg& d) {
                                      QCOMPARE(d.windowTitle(), QStringLiteral("Neue Buchungsdatei anlegen"));
                                      // The two built-in blank books come first, then the
                                      // templates from the directory. That puts "Verein" at row 2.
                                      QCOMPARE(Zeilen(d.VorlagenListe),
                                               (QStringList{"Leere Datei (mit MWST.)", "Leere Datei (ohne MWST.)",
                                                            "Verein"}));
                                      QCOMPARE(d.VorlagenListe->currentRow(), 0);
                                      QVERIFY(d.StartBtn->isDefault());
                                      // The description label follows the current row. Row 0 has
                                      // no separate description, so the label shows its caption.
                                      QCOMPARE(d.BeschreibungLabel->text(), QStringLiteral("Leere Datei (mit MWST.)"));
                                      // Start requires a selected row. Clearing the selection
                                      // disables it, and choosing a row enables it again.
                                      d.VorlagenListe->clearSelection();
                                      QVERIFY(!d.StartBtn->isEnabled());
                                      d.VorlagenListe->setCurrentRow(2);
                                      QVERIFY(d.StartBtn->isEnabled());
                                      QCOMPARE(d.BeschreibungLabel->text(),
                                               QStringLiteral("Für Vereine mit Beiträgen"));
                                      // A double click starts as "Start" does.
                                      auto* liste = d.VorlagenListe;
                                      // The single click selects the item under the cursor, and
                                      // the double click on the same spot then ends the dialog
                                      // with "Verein", as Start would.
                                      const QRect r = liste->visualItemRect(liste->item(2));
                                      QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, r.center());
                                      QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, r.center());
                                    }},
                                    [&] { QVERIFY(f->Dokument().New()); })
            .gezeigt;
    QCOMPARE(gezeigt, 1);
    const Buch& b = f->OffenesBuch();
    QCOMPARE(b.stammdaten.bezeichnung, std::string("Verein"));
    // A book made from a template drops bookings, scheduled and recurring bookings, but keeps its
    // one booking template.
    QCOMPARE(b.buchungen.Count(), 0);
    QCOMPARE(b.terminbuchungen.Count(), 0);
    QCOMPARE(b.rgmBuchungen.Count(), 0);
    QCOMPARE(b.vorlagen.Count(), 1);
    // vorlageInfo is cleared, so the new book does not carry the template's name and description.
    QCOMPARE(b.kopf.vorlageInfo, std::string());
    QCOMPARE(f->windowTitle(), QStringLiteral("Tessavo - [unbenannt]"));
    QVERIFY(!f->Dokument().Modified);

    // The assistant appears after a new book. It is modeless and stays on top, so the main window
    // remains usable beside it.
    TAssistent1Dlg* a = f->Assistent();
    QVERIFY(a && a->isVisible());
    QCOMPARE(a->windowTitle(), QStringLiteral("Start!"));
    QVERIFY(!a->isModal());
    QVERIFY(a->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(a->BeispielCBox->isHidden());  // the template brought accounts
    QCOMPARE(a->KontenBtn->toolTip(), QStringLiteral("Konten und Rubriken\nfestlegen"));
    QCOMPARE(a->SchliessenBtn->text(), QStringLiteral("&Schließen"));
    // The QPointer turns null only once the widget is destroyed. QTRY_VERIFY keeps the event loop
    // running until the deferred deletion has happened.
    QPointer<TAssistent1Dlg> weg = a;
    a->SchliessenBtn->click();
    QTRY_VERIFY(!weg);
  }

  void cancelLeavesNoBookOpen() {
    auto f = Fenster();
    // The first New opens the blank book at row 0, so the second New has an open book to close.
    MitDialogen<TNeuAuswahlDlg>({[](TNeuAuswahlDlg& d) { d.StartBtn->click(); }},
                                [&] { QVERIFY(f->Dokument().New()); });
    QVERIFY(f->Dokument().BuchOffen());
    QPointer<TAssistent1Dlg> a = f->Assistent();
    QVERIFY(a);

    // The second New closes the open book before its dialog appears. Cancel then leaves no book,
    // and New returns false.
    const int gezeigt = MitDialogen<TNeuAuswahlDlg>({[](TNeuAuswahlDlg& d) { d.AbbrechenBtn->click(); }},
                                                    [&] { QVERIFY(!f->Dokument().New()); })
                            .gezeigt;
    QCOMPARE(gezeigt, 1);
    QVERIFY(!f->Dokument().BuchOffen());
    QCOMPARE(f->windowTitle(), QStringLiteral("Tessavo"));
    // Without an open book, neither saving nor saving as a template is offered.
    QVERIFY(!f->Aktion("DateiSaveAction")->isEnabled());
    QVERIFY(!f->Aktion("DateiVorlageAction")->isEnabled());
    QTRY_VERIFY(!a);  // closed with the book
  }

  void openingABookClosesTheAssistant() {
    Buch b;
    NeuesBuch(b, true);
    const std::string pfad = konfig_->filePath("buch.qlx").toStdString();
    QVERIFY(bool(Save(b, pfad)));
    auto f = Fenster();
    MitDialogen<TNeuAuswahlDlg>({[](TNeuAuswahlDlg& d) { d.StartBtn->click(); }},
                                [&] { QVERIFY(f->Dokument().New()); });
    QPointer<TAssistent1Dlg> a = f->Assistent();
    QVERIFY(a);
    // Opening a file while the assistant is up must also take the assistant down.
    QVERIFY(f->Dokument().OpenFile(pfad));
    QTRY_VERIFY(!a);
  }

  void templateThatIsGoneSaysSoAndLeavesNoBook() {
    VorlageAnlegen("Verein", "");
    auto f = Fenster();
    MitDialogen<TNeuAuswahlDlg>({[&](TNeuAuswahlDlg& d) {
                                  // The file is removed after the list was filled, so row 2 is
                                  // still offered but loading it fails.
                                  d.VorlagenListe->setCurrentRow(2);
                                  QFile::remove(QString::fromStdString(VorlagenDatei(Vorlagen(), "Verein")));
                                  d.StartBtn->click();
                                }},
                                [&] { QVERIFY(!f->Dokument().New()); });
    QCOMPARE(antworten_.gefragt.size(), std::size_t(1));
    QCOMPARE(antworten_.gefragt[0].art, MeldungsArt::Fehler);
    // The error names the template file with its .qlt extension, the name VorlagenDatei builds
    // from the short name.
    QVERIFY2(antworten_.gefragt[0].text.find("Verein.qlt") != std::string::npos, antworten_.gefragt[0].text.c_str());
    QVERIFY(!f->Dokument().BuchOffen());
    // A failed template load leaves neither a book nor an assistant.
    QVERIFY(!f->Assistent());
  }

  void protectedTemplateAsksItsOpenPassword() {
    VorlageAnlegen("Geheim", "", "Sesam");
    auto f = Fenster();
    // Both runs below use QDialog steps, because the same New first shows the selection and then,
    // from inside it, the password question.
    auto waehlen = [](QDialog& d) {
      auto* auswahl = qobject_cast<TNeuAuswahlDlg*>(&d);
      QVERIFY(auswahl);
      auswahl->VorlagenListe->setCurrentRow(2);
      auswahl->StartBtn->click();
    };
    // Cancelled: told once, no book.
    auto lauf = MitDialogen<QDialog>({waehlen, [](QDialog& d) {
                                        auto* frage = qobject_cast<TPasswortDlg*>(&d);
                                        QVERIFY(frage);
                                        frage->AbbruchBtn->click();
                                      }},
                                     [&] { QVERIFY(!f->Dokument().New()); });
    QCOMPARE(lauf.fehler, QStringList());
    QCOMPARE(antworten_.gefragt.size(), std::size_t(1));
    // Cancelling the open-password question is reported once with this text, and New fails.
    QCOMPARE(antworten_.gefragt[0].text, std::string("Öffnen der Datei abgebrochen!"));
    QVERIFY(!f->Dokument().BuchOffen());

    lauf = MitDialogen<QDialog>({waehlen, [](QDialog& d) {
                                   auto* frage = qobject_cast<TPasswortDlg*>(&d);
                                   QVERIFY(frage);
                                   test::Tippen(d, "PasswortEdit", "Sesam");
                                   frage->OKBtn->click();
                                 }},
                                [&] { QVERIFY(f->Dokument().New()); });
    QCOMPARE(lauf.fehler, QStringList());
    // The template was saved as "Geheim", yet the book is called "Verein". The name therefore
    // comes from the book data, not from the template's short name.
    QCOMPARE(f->OffenesBuch().stammdaten.bezeichnung, std::string("Verein"));
    // Opening with the right open password does not make the book read-only.
    QVERIFY(!f->OffenesBuch().schreibgeschuetzt);
  }

  void saveAsTemplateChecksTheNameAsksBeforeReplacingAndKeepsTheDocumentState() {
    auto f = Fenster();
    MitDialogen<TNeuAuswahlDlg>({[](TNeuAuswahlDlg& d) { d.StartBtn->click(); }},
                                [&] { QVERIFY(f->Dokument().New()); });
    // vorlageInfo holds "short|long"; the dialog splits it into its two edits.
    f->OffenesBuch().kopf.vorlageInfo = "Alt|Alte Beschreibung";
    QAction* aktion = f->Aktion("DateiVorlageAction");
    QCOMPARE(aktion->text(), QStringLiteral("Als &Vorlage speichern..."));
    QVERIFY(aktion->isEnabled());

    // The scripted Ok answers the message that rejects the name with a path separator.
    antworten_.ergebnisse = {kKnopfOk};
    const int gezeigt =
        MitDialogen<TTemplateDlg>({[&](TTemplateDlg& d) {
                                    QCOMPARE(d.windowTitle(), QStringLiteral("Als Vorlage speichern"));
                                    QCOMPARE(d.KurzEdit->text(), QStringLiteral("Alt"));
                                    QCOMPARE(d.LangEdit->text(), QStringLiteral("Alte Beschreibung"));
                                    QCOMPARE(d.LangEdit->maxLength(), 100);
                                    // An empty short name disables OK. "../Verein" enables it, but
                                    // the click is refused with the "/" message and the dialog
                                    // stays open.
                                    test::Tippen(d, "KurzEdit", "");
                                    QVERIFY(!d.OkBtn->isEnabled());
                                    test::Tippen(d, "KurzEdit", "../Verein");
                                    QVERIFY(d.OkBtn->isEnabled());
                                    d.OkBtn->click();
                                    QVERIFY(d.isVisible());  // refused, the dialog stays
                                    test::Tippen(d, "KurzEdit", "Verein");
                                    d.LangEdit->setText("Für Vereine");
                                    d.OkBtn->click();
                                  }},
                                  [&] { aktion->trigger(); })
            .gezeigt;
    QCOMPARE(gezeigt, 1);
    QCOMPARE(antworten_.gefragt.size(), std::size_t(1));
    QVERIFY(antworten_.gefragt[0].text.find("„/“") != std::string::npos);
    // The template file's header now carries "Verein|Für Vereine", read back without loading the
    // whole file.
    const std::string datei = VorlagenDatei(Vorlagen(), "Verein");
    versionstyp kopf;
    QVERIFY(ReadHeader(datei, kopf));
    QCOMPARE(kopf.vorlageInfo, std::string("Verein|Für Vereine"));
    // The open book takes the new template info but stays untitled and unmodified, so saving as a
    // template is not a save of the document.
    QCOMPARE(f->OffenesBuch().kopf.vorlageInfo, std::string("Verein|Für Vereine"));
    QCOMPARE(f->Dokument().FileName, std::string("unbenannt"));
    QVERIFY(f->Dokument().Untitled);
    QVERIFY(!f->Dokument().Modified);

    // The same name again: asked first; "Nein" keeps the dialog open and the file as it was.
    antworten_.gefragt.clear();
    // No answers the replace question. The dialog then stays open until Abbrechen, and the file
    // keeps its earlier header.
    antworten_.ergebnisse = {kKnopfNein};
    MitDialogen<TTemplateDlg>({[&](TTemplateDlg& d) {
                                // Only the long text changes. The short name is still "Verein"
                                // from vorlageInfo, so this targets the same file and triggers the
                                // replace question.
                                test::Tippen(d, "LangEdit", "anders");
                                d.OkBtn->click();
                                QVERIFY(d.isVisible());
                                d.AbbrechenBtn->click();
                              }},
                              [&] { aktion->trigger(); });
    QCOMPARE(antworten_.gefragt.size(), std::size_t(1));
    QCOMPARE(antworten_.gefragt[0].text, VorlageErsetzenFrage("Verein"));
    QVERIFY(ReadHeader(datei, kopf));
    QCOMPARE(kopf.vorlageInfo, std::string("Verein|Für Vereine"));
  }

  void welcomeDialogLeadsToTheNewBookDialog() {
    auto f = Fenster();
    bool neu = false;
    // Two dialogs in a row: the welcome dialog, whose NeuBtn leads to the new-book dialog.
    const auto lauf = MitDialogen<QDialog>(
        {[](QDialog& d) { test::Feld<QPushButton>(d, "NeuBtn")->click(); },
         [&](QDialog& d) {
           auto* auswahl = qobject_cast<TNeuAuswahlDlg*>(&d);
           QVERIFY(auswahl);
           // Row 1 is the blank book without VAT, which the final check confirms through
           // mwstAktiv.
           auswahl->VorlagenListe->setCurrentRow(1);
           auswahl->StartBtn->click();
           neu = true;
         }},
        [&] {
          // Starten may return before the dialog steps have run, so the action itself waits up to
          // 5 s for the second step to set neu.
          f->Starten({});
          QTRY_VERIFY_WITH_TIMEOUT(neu, 5000);
        });
    QCOMPARE(lauf.fehler, QStringList());
    QVERIFY(f->Dokument().BuchOffen());
    QVERIFY(!f->OffenesBuch().stammdaten.mwstAktiv);
  }
};

QTEST_MAIN(NeuAuswahlTest)
#include "neuauswahl_test.moc"
