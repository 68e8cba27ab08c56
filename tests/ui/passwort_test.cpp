// The password question: the texts of both kinds, the exact comparison, the length limit and
// what a cancel tells.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "core/persistence/kennwort.h"
#include "support/antworten.h"
#include "support/fenster.h"
#include "ui/shell/f_passwort.h"
#include "ui/shell/meldungen.h"

using namespace tessavo;
using namespace tessavo::ui;

// KennwortArt has to be a registered metatype before the data tables can use it as a column and
// QFETCH can read it.
Q_DECLARE_METATYPE(tessavo::KennwortArt)

namespace {

// Used only for the file label. The dialog shows the base name upper-cased, as "VEREIN-2024.QLX"
// in the text check.
const std::string kPfad = "/home/anna/Buchhaltung/Verein-2024.qlx";

// KennwortFragen with the dialog answered by `schritt` once it is up.
bool Fragen(KennwortArt art, const std::string& klartext, const std::function<void(TPasswortDlg&)>& schritt,
            test::DialogLauf* lauf = nullptr) {
  // KennwortFragen runs the dialog modally, and `schritt` acts on it once it is up. The stored
  // password is klartext encoded, and the result tells whether the question was passed.
  bool ergebnis = false;
  const test::DialogLauf l = test::MitDialogen<TPasswortDlg>(
      {schritt}, [&] { ergebnis = KennwortFragen(art, *KennwortKodieren(klartext), kPfad, nullptr); });
  // The run is handed out only when asked for, so tests can check the errors collected inside the
  // dialog step.
  if (lauf) *lauf = l;
  return ergebnis;
}

// Types the text and clicks OK, the way a user confirms.
void Eingeben(TPasswortDlg& d, const QString& text) {
  test::Tippen(d, "PasswortEdit", text);
  QTest::mouseClick(d.OKBtn, Qt::LeftButton);
}

}  // namespace

class PasswortTest : public QObject {
  Q_OBJECT
  test::Antworten antworten_;

 private slots:
  void initTestCase() { SetzeAntworter(antworten_.Frage()); }
  void cleanupTestCase() { SetzeAntworter(nullptr); }
  // Reset per test function, so every count of recorded questions starts at zero.
  void init() { antworten_ = {}; }

  void eachKindShowsItsTexts_data() {
    QTest::addColumn<KennwortArt>("art");
    QTest::addColumn<QString>("hinweis");
    QTest::addColumn<QString>("abbruch");
    QTest::addColumn<int>("breite");
    QTest::addColumn<int>("links");
    // The open kind has a narrow "Abbruch" button (80 wide at x 210). The write kind's longer
    // caption gets 180 at x 150.
    QTest::newRow("open") << KennwortArt::Oeffnen << "Bitte geben Sie das Dateikennwort ein!" << "Abbruch" << 80
                          << 210;
    QTest::newRow("write") << KennwortArt::Schreiben << "Bitte geben Sie das Schreibschutzkennwort ein!"
                           << "&Schreibgeschützt öffnen" << 180 << 150;
  }
  void eachKindShowsItsTexts() {
    QFETCH(KennwortArt, art);
    QFETCH(QString, hinweis);
    QFETCH(QString, abbruch);
    TPasswortDlg dlg(art, *KennwortKodieren("geheim"), kPfad);
    dlg.show();
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Kennwort-Abfrage"));
    QCOMPARE(dlg.HinweisLabel->text(), hinweis);
    QCOMPARE(dlg.DateiLabel->text(), QStringLiteral("VEREIN-2024.QLX"));
    QCOMPARE(dlg.PasswortLabel->text(), QStringLiteral("&Paßwort"));
    QCOMPARE(dlg.OKBtn->text(), QStringLiteral("OK"));
    QCOMPARE(dlg.AbbruchBtn->text(), abbruch);
    QFETCH(int, breite);
    QFETCH(int, links);
    QCOMPARE(dlg.AbbruchBtn->width(), breite);
    QCOMPARE(dlg.AbbruchBtn->x(), links);
    QVERIFY(dlg.font().bold());
    QCOMPARE(dlg.PasswortEdit->echoMode(), QLineEdit::Password);
    // Typed text is masked, and the dialog opens with focus in the password edit.
    QVERIFY(dlg.PasswortEdit->text().isEmpty());  // the stored password is never shown
    QCOMPARE(dlg.focusWidget(), dlg.PasswortEdit);
  }

  void wrongLetterCaseIsRefusedUntilTheRightEntry() {
    test::DialogLauf lauf;
    // The stored password is "GeHeim"; "geheim" differs only in case and must be refused.
    const bool gegeben = Fragen(KennwortArt::Oeffnen, "GeHeim", [&](TPasswortDlg& d) {
      // The refusal is an Information message. The dialog stays up and focus returns to the edit
      // for a second try.
      Eingeben(d, "geheim");
      QVERIFY(d.isVisible());
      QCOMPARE(antworten_.gefragt.size(), std::size_t(1));
      QCOMPARE(antworten_.gefragt[0].text, std::string("Kennwort falsch.\rEingabe wiederholen!"));
      QCOMPARE(antworten_.gefragt[0].art, MeldungsArt::Information);
      QCOMPARE(QApplication::focusWidget(), d.PasswortEdit);
      Eingeben(d, "GeHeim");
    }, &lauf);
    QVERIFY(gegeben);
    QVERIFY2(lauf.fehler.isEmpty(), qPrintable(lauf.fehler.join("; ")));
    // Still one message: the right entry closes the dialog without reporting anything.
    QCOMPARE(antworten_.gefragt.size(), std::size_t(1));
  }

  void eightCharactersAreAcceptedAndNoNinthIsTaken() {
    QVERIFY(Fragen(KennwortArt::Schreiben, "12345678", [](TPasswortDlg& d) {
      // The edit keeps only the first eight characters of nine typed, and those eight match the
      // stored password.
      test::Tippen(d, "PasswortEdit", "123456789");
      QCOMPARE(d.PasswortEdit->text(), QStringLiteral("12345678"));
      QTest::mouseClick(d.OKBtn, Qt::LeftButton);
    }));
    // Accepted on the first try, so nothing was reported.
    QVERIFY(antworten_.gefragt.empty());
  }

  void cancelTellsOnlyForTheOpenPassword_data() {
    QTest::addColumn<KennwortArt>("art");
    QTest::addColumn<bool>("mitEsc");
    QTest::addColumn<QStringList>("gemeldet");
    QTest::newRow("open, button") << KennwortArt::Oeffnen << false << QStringList{"Öffnen der Datei abgebrochen!"};
    QTest::newRow("open, Esc") << KennwortArt::Oeffnen << true << QStringList{"Öffnen der Datei abgebrochen!"};
    // Only the open kind reports a cancel. The write kind gets no row for Esc, and its cancel
    // stays silent.
    QTest::newRow("write, button") << KennwortArt::Schreiben << false << QStringList{};
  }
  void cancelTellsOnlyForTheOpenPassword() {
    QFETCH(KennwortArt, art);
    QFETCH(bool, mitEsc);
    QFETCH(QStringList, gemeldet);
    // Cancel makes the question fail even though the right password was typed, since it was never
    // confirmed.
    QVERIFY(!Fragen(art, "geheim", [&](TPasswortDlg& d) {
      test::Tippen(d, "PasswortEdit", "geheim");  // typed, but not confirmed
      if (mitEsc)
        QTest::keyClick(&d, Qt::Key_Escape);
      else
        QTest::mouseClick(d.AbbruchBtn, Qt::LeftButton);
    }));
    QStringList texte;
    for (const Meldung& m : antworten_.gefragt) texte << QString::fromStdString(m.text);
    QCOMPARE(texte, gemeldet);
  }
};

QTEST_MAIN(PasswortTest)
#include "passwort_test.moc"
