// The year-end dialog driven by clicks, and "&Abschluß und Neuanfang..." in the main window.

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include "core/model/neuesbuch.h"
#include "core/persistence/atomar.h"
#include "core/persistence/datmodul.h"
#include "support/antworten.h"
#include "support/buchbauer.h"
#include "support/fenster.h"
#include "ui/shell/f_neuabschluss.h"
#include "ui/shell/mainform.h"
#include "ui/shell/meldungen.h"

using namespace tessavo;
using namespace tessavo::ui;

namespace {
// A click on the button's indicator: the layout makes it wider than its text.
void Klick(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2)); }
}  // namespace

// Each slot builds its own dialog or main window. The state they share is the temporary directory,
// which holds the book and ini files, and the answerer, which init resets before every test
// function.
class NeuAbschlussTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  test::Antworten antworten_;

  // All file paths land in dir_, which lives as long as the test object, so every test function
  // writes into the same directory.
  std::string Pfad(const char* name) const { return dir_.filePath(name).toStdString(); }

  // A saved book with VAT: a bank account and one booking of 2025.
  std::string BuchDatei() {
    // The clock is fixed so the new book does not depend on today's date. NeuesBuch(b, true)
    // starts the book with VAT, as the comment above says.
    Buch b;
    b.uhr = Uhr::Fest(test::Tag(15, 1, 2026));
    NeuesBuch(b, true);
    test::BuchBauer bau(b);
    // The bank account (id -1) opens at 1000. The year-end test expects 1119 as the new opening
    // balance: 1000 plus the 119,00 gross of the income booking below.
    bau.Konto(-1, kArtGeldkonto).Name("Bank").Abk("BANK").Anfangsstand(1000);
    bau.Konto(-10, kArtEinnahme).Name("Erlöse").Abk("ERL");
    bau.Buchung().Datum(test::Tag(3, 2, 2025)).Einnahme().Konto1(-1).Konto2(-10).Brutto("119,00").Netto("100,00")
        .MwstSatz(19);
    const std::string pfad = Pfad("alt.qlx");
    // A book that could not be saved would make every later check meaningless, so qFatal ends the
    // whole run instead of one failing test.
    if (DateiErgebnis e = Save(b, pfad); !e) qFatal("%s", e.meldung.c_str());
    return pfad;
  }
  static std::string Inhalt(const std::string& pfad) {
    std::string s;
    (void)DateiLesen(pfad, s);
    return s;
  }

 private slots:
  void init() {
    antworten_.gefragt.clear();
    antworten_.ergebnisse.clear();
    // Every question not scripted through ergebnisse is answered with Cancel, whether it is a
    // yes-type or another kind of question. An unexpected question therefore declines rather than
    // changes the book.
    antworten_.ja = antworten_.sonst = kKnopfAbbrechen;
    SetzeAntworter(antworten_.Frage());
  }
  // The answerer is removed after each function, so nothing outside a test reaches antworten_.
  void cleanup() { SetzeAntworter(nullptr); }

  void captionsInTheirOrder() {
    TNeuAbschlussDlg dlg(true);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Abschluß und Neubeginn"));
    auto* gruppe = dlg.findChild<QGroupBox*>();
    QCOMPARE(gruppe->title(), QStringLiteral("Übernahme"));
    // Top to bottom as the layout places them.
    dlg.show();
    // The buttons are collected with their y positions once the dialog is shown, since the layout
    // sets geometry only then. Sorting the pairs gives the on-screen order, whatever order the
    // children were created in.
    std::vector<std::pair<int, QString>> nachLage;
    for (QObject* o : gruppe->children())
      if (auto* b = qobject_cast<QAbstractButton*>(o)) nachLage.emplace_back(b->y(), b->text());
    std::sort(nachLage.begin(), nachLage.end());
    QStringList texte;
    for (const auto& [y, t] : nachLage) texte << t;
    // There are fourteen captions: the three radio buttons (Alle, Auswahl, Keine) and the check
    // boxes between them, in the order the layout stacks them.
    QCOMPARE(texte, (QStringList{"&Alle Stammdaten", "Aus&wahl", "Allg. Sta&mmdaten", "&Rubriken", "&Konten",
                                 "&Vorlagen", "Regelm. &Buchungen", "T&erminbuchungen", "&Filter", "&Textbausteine",
                                 "K&ostenstellen", "M&WSt-Sätze", "Anfangs&stände der Konten", "Keine &Übernahme"}));
    QCOMPARE(dlg.OkBtn->text(), QStringLiteral("OK"));
    QVERIFY(dlg.OkBtn->isDefault());
    QCOMPARE(dlg.AbbrechenBtn->text(), QStringLiteral("Abbrechen"));
  }

  void boxesFollowTheRadioButtonsAndEachOther() {
    // Built with false, the dialog hides the VAT-rate box (checked next). That box still sits in
    // Boxen, and the Wahl check further down shows it stays ticked.
    TNeuAbschlussDlg dlg(false);
    dlg.show();
    // Boxen is indexed by the kUeb flag constants, the same indices that AbschlussWahl::flags
    // uses.
    auto box = [&](int flag) { return dlg.Boxen[std::size_t(flag)]; };
    QVERIFY(dlg.AlleRBtn->isChecked());
    QVERIFY(!box(kUebMwstSaetze)->isVisible());
    // The preset "Alle" ticks every box and locks all of them.
    for (QCheckBox* b : dlg.Boxen) QVERIFY(b->isChecked() && !b->isEnabled());

    Klick(dlg.AuswahlRBtn);
    for (QCheckBox* b : dlg.Boxen) QVERIFY(b->isChecked() && b->isEnabled());
    // Unticking Konten clears and locks the five boxes that the loop below lists, so they cannot
    // be carried over without the accounts.
    Klick(box(kUebKonten));
    for (int i : {kUebVorlagen, kUebRgmBuchungen, kUebTerminbuchungen, kUebFilter, kUebAnfangsstaende})
      QVERIFY(!box(i)->isChecked() && !box(i)->isEnabled());
    Klick(box(kUebKonten));
    // Ticking Konten again unlocks Anfangsstaende but does not restore its tick, so the next click
    // is needed to choose it.
    QVERIFY(box(kUebAnfangsstaende)->isEnabled() && !box(kUebAnfangsstaende)->isChecked());
    Klick(box(kUebAnfangsstaende));
    const AbschlussWahl w = dlg.Wahl();
    QVERIFY(w.art == UebernahmeArt::Auswahl);
    QVERIFY(w.flags[kUebAnfangsstaende] && w.flags[kUebKonten] && !w.flags[kUebVorlagen]);
    QVERIFY(w.flags[kUebMwstSaetze]);  // hidden, still ticked

    Klick(dlg.KeineRBtn);
    for (QCheckBox* b : dlg.Boxen) QVERIFY(!b->isChecked() && !b->isEnabled());
    QVERIFY(dlg.Wahl().art == UebernahmeArt::Keine);
  }

  // A saved book continues at once: the bookings go, the bank's final balance is its opening
  // balance, the new book is untitled and unchanged, and the old file stays as it was.
  void yearEndContinuesTheSavedBook() {
    // A snapshot of the saved file. The last check proves the year-end never writes to the old
    // book.
    const std::string pfad = BuchDatei();
    const std::string vorher = Inhalt(pfad);
    TFormMain f(Pfad("tessavo.ini"));
    f.show();
    QVERIFY(f.Dokument().OpenFile(pfad));
    QVERIFY(f.Aktion("DateiAbschlussAction")->isEnabled());
    // The only dialog step clicks OK, which accepts the preset "Alle".
    const test::DialogLauf lauf = test::MitDialogen<TNeuAbschlussDlg>(
        {[](TNeuAbschlussDlg& d) { QTest::mouseClick(d.OkBtn, Qt::LeftButton); }},
        [&] { f.Aktion("DateiAbschlussAction")->trigger(); });
    QCOMPARE(lauf.gezeigt, 1);
    QVERIFY2(lauf.fehler.isEmpty(), qPrintable(lauf.fehler.join("; ")));
    // A saved, unchanged book goes straight to the dialog with no save question.
    QVERIFY(antworten_.gefragt.empty());
    const Buch& b = f.OffenesBuch();
    QVERIFY(b.buchungen.Empty());
    // 1000 opening plus the 119,00 gross of the 2025 income booking gives 1119, now the opening
    // balance after the bookings were dropped.
    QCOMPARE(double(b.konten.Find(-1)->daten.anfangsstand), 1119.0);
    QCOMPARE(f.Dokument().FileName, std::string("unbenannt"));
    QVERIFY(f.Dokument().Untitled);
    QVERIFY(!f.Dokument().Modified);
    QCOMPARE(f.windowTitle(), QStringLiteral("Tessavo - [unbenannt]"));
    QVERIFY(Inhalt(pfad) == vorher);
  }

  // A changed book is saved first, after asking; No leaves everything as it was.
  void changedBookAnsweredNoStaysAsItWas() {
    const std::string pfad = BuchDatei();
    TFormMain f(Pfad("tessavo.ini"));
    f.show();
    QVERIFY(f.Dokument().OpenFile(pfad));
    // Geaendert marks the book as modified, so the action has to ask about saving before it shows
    // the dialog.
    f.Geaendert();
    // The one scripted answer, No, answers that save question and stops the year-end before its
    // dialog is shown.
    antworten_.ergebnisse = {kKnopfNein};
    const test::DialogLauf lauf =
        test::MitDialogen<TNeuAbschlussDlg>({}, [&] { f.Aktion("DateiAbschlussAction")->trigger(); });
    QCOMPARE(lauf.gezeigt, 0);
    QCOMPARE(antworten_.gefragt.size(), std::size_t(1));
    QCOMPARE(antworten_.gefragt[0].text, std::string(kAbschlussSpeichernFrage));
    // Path, modified flag and the single booking all remain as they were before the action.
    QCOMPARE(f.Dokument().FileName, pfad);
    QVERIFY(f.Dokument().Modified);
    QCOMPARE(f.OffenesBuch().buchungen.Count(), 1);
  }
};

QTEST_MAIN(NeuAbschlussTest)
#include "neuabschluss_test.moc"
