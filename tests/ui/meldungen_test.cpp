// The message seam: the scripted answerer, and the real box with its kinds, buttons, line
// breaks, check box and keys.

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <vector>

#include "ui/shell/meldungen.h"

using namespace tessavo;
using namespace tessavo::ui;

namespace {

// Builds a message. Title and check text default to empty.
Meldung Mache(MeldungsArt art, const std::string& text, int knoepfe, const std::string& titel = {},
              const std::string& pruefText = {}) {
  Meldung m;
  m.art = art;
  m.text = text;
  m.knoepfe = knoepfe;
  m.titel = titel;
  m.pruefText = pruefText;
  return m;
}

// What the box showed, read while it was open.
struct Gesehen {
  // Set once a visible box has been found and read.
  bool gezeigt = false;
  QString titel;
  QString text;
  Qt::TextFormat format = Qt::AutoText;
  QMessageBox::Icon symbol = QMessageBox::NoIcon;
  // Sorted so the comparison does not depend on the box's button order.
  QStringList knoepfe;  // without "&", sorted
  // The default button's text without "&"; empty when the box has none.
  QString vorgabe;
  QString haken;  // text of the check box; empty when there is none
};

// Strips every "&", so "&Ja" compares as "Ja".
QString OhneKuerzel(QString s) { return s.remove(QLatin1Char('&')); }

// Shows the message for real; once its box is up, records it and lets `handeln` answer.
int MitBox(const Meldung& m, Gesehen& gesehen, const std::function<void(QMessageBox*)>& handeln) {
  // Melden blocks in the box's own event loop, so a 5 ms timer started beforehand polls the
  // top-level widgets from inside that loop. The first visible QMessageBox is read and handed to
  // handeln. Melden's result is returned.
  QTimer suche;
  suche.setInterval(5);
  QObject::connect(&suche, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (!box || !box->isVisible()) continue;
      // Stopped first, so no later tick can read or answer the same box again.
      suche.stop();
      gesehen.gezeigt = true;
      gesehen.titel = box->windowTitle();
      gesehen.text = box->text();
      gesehen.format = box->textFormat();
      gesehen.symbol = box->icon();
      for (QAbstractButton* b : box->buttons()) gesehen.knoepfe << OhneKuerzel(b->text());
      gesehen.knoepfe.sort();
      if (box->defaultButton()) gesehen.vorgabe = OhneKuerzel(box->defaultButton()->text());
      // A hidden check box counts as none.
      if (box->checkBox() && !box->checkBox()->isHidden()) gesehen.haken = box->checkBox()->text();
      handeln(box);
      // An answer that did not close the box must not leave the test hanging.
      if (box->isVisible()) QMetaObject::invokeMethod(box, "reject", Qt::QueuedConnection);
      return;
    }
  });
  suche.start();
  return Melden(m);
}

// Ticks the check box first when asked, then clicks the given button. If the box lacks that
// button, nothing is clicked and MitBox rejects the box afterwards.
std::function<void(QMessageBox*)> Klick(QMessageBox::StandardButton knopf, bool haken = false) {
  return [=](QMessageBox* box) {
    if (haken && box->checkBox()) box->checkBox()->click();
    if (QAbstractButton* b = box->button(knopf)) b->click();
  };
}

std::function<void(QMessageBox*)> Taste(Qt::Key taste) {
  return [=](QMessageBox* box) { QTest::keyClick(box, taste); };
}

}  // namespace

class MeldungenTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { SetzeAntworter(nullptr); }

  // Installing twice succeeds both times and leaves exactly one translator on the application.
  void germanQtTranslationIsInstalledOnce() {
    QVERIFY(DeutscheQtTexteLaden(*QCoreApplication::instance()));
    QVERIFY(DeutscheQtTexteLaden(*QCoreApplication::instance()));
    QCOMPARE(QCoreApplication::instance()->findChildren<QTranslator*>().size(), 1);
  }

  // A negative answer carries the ticked check box along with the button: -kKnopfJa splits into Ja
  // plus a set check.
  void answererRecordsTextsAndGivesScriptedAnswers() {
    std::vector<Meldung> aufgezeichnet;
    std::vector<int> antworten = {kKnopfNein, -kKnopfJa};
    SetzeAntworter([&](const Meldung& m) {
      aufgezeichnet.push_back(m);
      const int a = antworten.front();
      antworten.erase(antworten.begin());
      return a;
    });

    QCOMPARE(Melden(Mache(MeldungsArt::Bestaetigung, "Erste?", kKnopfJa | kKnopfNein)), int(kKnopfNein));
    // Core asks through the adapter and gets the same answerer.
    const MeldungsFrage frage = MeldungsFrageFuer(nullptr);
    const int ergebnis = frage(Mache(MeldungsArt::Eigene, "Zweite\rZeile", kKnopfJa | kKnopfNein,
                                     "Bestätigung", kNichtMehrAnzeigen));
    QCOMPARE(GedrueckterKnopf(ergebnis), int(kKnopfJa));
    QVERIFY(HakenGesetzt(ergebnis));

    QCOMPARE(aufgezeichnet.size(), size_t(2));
    QCOMPARE(aufgezeichnet[0].text, std::string("Erste?"));
    QCOMPARE(aufgezeichnet[1].text, std::string("Zweite\rZeile"));  // recorded as core wrote it
    QCOMPARE(aufgezeichnet[1].titel, std::string("Bestätigung"));
    QCOMPARE(aufgezeichnet[1].pruefText, std::string(kNichtMehrAnzeigen));
  }

  // The QString overload with a parent and a title reaches the answerer with kind, text, title and
  // buttons unchanged.
  void windowLayerMessageReachesAnswerer() {
    Meldung gesehen;
    SetzeAntworter([&](const Meldung& m) {
      gesehen = m;
      return int(kKnopfAbbrechen);
    });
    const int a = Melden(MeldungsArt::Warnung, QStringLiteral("Datei unbenannt wurde verändert."),
                         kKnopfJa | kKnopfNein | kKnopfAbbrechen, nullptr, QStringLiteral("Änderungen speichern"));
    QCOMPARE(a, int(kKnopfAbbrechen));
    QCOMPARE(gesehen.art, MeldungsArt::Warnung);
    QCOMPARE(gesehen.text, std::string("Datei unbenannt wurde verändert."));
    QCOMPARE(gesehen.titel, std::string("Änderungen speichern"));
    QCOMPARE(gesehen.knoepfe, kKnopfJa | kKnopfNein | kKnopfAbbrechen);
  }

  // Each kind brings its default caption and icon. A given caption replaces the kind's caption,
  // and the custom kind shows its caption with no icon.
  void boxShowsCaptionAndIconOfItsKind_data() {
    QTest::addColumn<int>("art");
    QTest::addColumn<QString>("titel");
    QTest::addColumn<QString>("erwartet");
    QTest::addColumn<int>("symbol");
    QTest::newRow("information") << int(MeldungsArt::Information) << "" << "Information"
                                 << int(QMessageBox::Information);
    QTest::newRow("warning") << int(MeldungsArt::Warnung) << "" << "Warnung" << int(QMessageBox::Warning);
    QTest::newRow("error") << int(MeldungsArt::Fehler) << "" << "Fehler" << int(QMessageBox::Critical);
    QTest::newRow("confirmation") << int(MeldungsArt::Bestaetigung) << "" << "Bestätigung"
                                  << int(QMessageBox::Question);
    QTest::newRow("custom uses its caption") << int(MeldungsArt::Eigene) << "Rubrik verschieben"
                                             << "Rubrik verschieben" << int(QMessageBox::NoIcon);
    QTest::newRow("given caption wins over the kind's")
        << int(MeldungsArt::Warnung) << "Änderungen speichern" << "Änderungen speichern"
        << int(QMessageBox::Warning);
  }
  void boxShowsCaptionAndIconOfItsKind() {
    QFETCH(int, art);
    QFETCH(QString, titel);
    QFETCH(QString, erwartet);
    QFETCH(int, symbol);
    Gesehen g;
    const int a = MitBox(Mache(MeldungsArt(art), "Text", kKnopfOk, titel.toStdString()), g,
                         Klick(QMessageBox::Ok));
    QVERIFY(g.gezeigt);
    QCOMPARE(g.titel, erwartet);
    QCOMPARE(int(g.symbol), symbol);
    QCOMPARE(a, int(kKnopfOk));
  }

  // One German button per flag, listed sorted, with Ja or OK as default. No flags at all still
  // gives an OK button.
  void boxOffersOneGermanButtonPerFlag_data() {
    QTest::addColumn<int>("knoepfe");
    QTest::addColumn<QStringList>("texte");
    QTest::addColumn<QString>("vorgabe");
    QTest::newRow("ok") << int(kKnopfOk) << QStringList{"OK"} << "OK";
    QTest::newRow("yes no") << (kKnopfJa | kKnopfNein) << QStringList{"Ja", "Nein"} << "Ja";
    QTest::newRow("yes no cancel") << (kKnopfJa | kKnopfNein | kKnopfAbbrechen)
                                   << QStringList{"Abbrechen", "Ja", "Nein"} << "Ja";
    QTest::newRow("ok cancel") << (kKnopfOk | kKnopfAbbrechen) << QStringList{"Abbrechen", "OK"} << "OK";
    QTest::newRow("no flags gives ok") << 0 << QStringList{"OK"} << "OK";
  }
  void boxOffersOneGermanButtonPerFlag() {
    QFETCH(int, knoepfe);
    QFETCH(QStringList, texte);
    QFETCH(QString, vorgabe);
    Gesehen g;
    // Escape only closes the box; its result is not checked here.
    MitBox(Mache(MeldungsArt::Bestaetigung, "Frage?", knoepfe), g, Taste(Qt::Key_Escape));
    QCOMPARE(g.knoepfe, texte);
    QCOMPARE(g.vorgabe, vorgabe);
  }

  void returnCodeIsTheClickedButton_data() {
    QTest::addColumn<int>("knopf");
    QTest::addColumn<int>("erwartet");
    QTest::newRow("yes") << int(QMessageBox::Yes) << int(kKnopfJa);
    QTest::newRow("no") << int(QMessageBox::No) << int(kKnopfNein);
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << int(kKnopfAbbrechen);
  }
  void returnCodeIsTheClickedButton() {
    QFETCH(int, knopf);
    QFETCH(int, erwartet);
    Gesehen g;
    const int a = MitBox(Mache(MeldungsArt::Warnung, "?", kKnopfJa | kKnopfNein | kKnopfAbbrechen), g,
                         Klick(QMessageBox::StandardButton(knopf)));
    QCOMPARE(a, erwartet);
  }

  // "\r\r" becomes two line breaks and "\r\n" one. The text is shown as plain text, so the tags
  // stay literal.
  void carriageReturnsBecomeLineBreaksAndTextStaysPlain() {
    Gesehen g;
    MitBox(Mache(MeldungsArt::Information, "Pfad\r\rDie Datei <b>x</b>\r\nEnde", kKnopfOk), g,
           Klick(QMessageBox::Ok));
    QCOMPARE(g.text, QStringLiteral("Pfad\n\nDie Datei <b>x</b>\nEnde"));
    QCOMPARE(g.format, Qt::PlainText);
  }

  // A ticked check box negates the code of the clicked button.
  void tickedCheckBoxNegatesTheResult_data() {
    QTest::addColumn<int>("knopf");
    QTest::addColumn<bool>("haken");
    QTest::addColumn<int>("erwartet");
    QTest::newRow("yes") << int(QMessageBox::Yes) << false << int(kKnopfJa);
    QTest::newRow("yes ticked") << int(QMessageBox::Yes) << true << -int(kKnopfJa);
    QTest::newRow("no ticked") << int(QMessageBox::No) << true << -int(kKnopfNein);
  }
  void tickedCheckBoxNegatesTheResult() {
    QFETCH(int, knopf);
    QFETCH(bool, haken);
    QFETCH(int, erwartet);
    Gesehen g;
    const int a = MitBox(Mache(MeldungsArt::Bestaetigung, "Buchung speichern?", kKnopfJa | kKnopfNein, {},
                               kNichtMehrAnzeigen),
                         g, Klick(QMessageBox::StandardButton(knopf), haken));
    // The check text carries the "&D" accelerator used by the Alt+D test.
    QCOMPARE(g.haken, QStringLiteral("&Diese Meldung nicht mehr anzeigen"));
    QCOMPARE(a, erwartet);
  }

  // Alt+D ticks the check box. Escape then gives the negated Nein.
  void checkBoxAcceleratorTicksIt() {
    Gesehen g;
    const int a = MitBox(
        Mache(MeldungsArt::Bestaetigung, "?", kKnopfJa | kKnopfNein, {}, kNichtMehrAnzeigen), g,
        [](QMessageBox* box) {
          // Shortcuts reach only the active window, and press their button animated.
          box->activateWindow();
          // If the box never becomes active, the handler gives up without a key and MitBox rejects
          // the box.
          if (!QTest::qWaitForWindowActive(box)) return;
          QTest::keyClick(box, Qt::Key_D, Qt::AltModifier);
          // Waits for the animated press to tick the box; a timeout just goes on to Escape.
          static_cast<void>(QTest::qWaitFor([box] { return box->checkBox()->isChecked(); }));
          QTest::keyClick(box, Qt::Key_Escape);
        });
    QCOMPARE(a, -int(kKnopfNein));
  }

  void withoutCheckTextThereIsNoCheckBox() {
    Gesehen g;
    MitBox(Mache(MeldungsArt::Fehler, "Fehler", kKnopfOk), g, Klick(QMessageBox::Ok));
    QVERIFY(g.gezeigt);
    QVERIFY(g.haken.isEmpty());
  }

  // Escape or closing the window gives Abbrechen when offered, otherwise Nein, otherwise OK.
  void escapeAndClosingGiveTheCancelLikeButton_data() {
    QTest::addColumn<int>("knoepfe");
    QTest::addColumn<bool>("schliessen");
    QTest::addColumn<int>("erwartet");
    QTest::newRow("yes no cancel: esc") << (kKnopfJa | kKnopfNein | kKnopfAbbrechen) << false
                                        << int(kKnopfAbbrechen);
    QTest::newRow("yes no: esc") << (kKnopfJa | kKnopfNein) << false << int(kKnopfNein);
    QTest::newRow("yes no: close") << (kKnopfJa | kKnopfNein) << true << int(kKnopfNein);
    QTest::newRow("ok: esc") << int(kKnopfOk) << false << int(kKnopfOk);
    QTest::newRow("ok cancel: close") << (kKnopfOk | kKnopfAbbrechen) << true << int(kKnopfAbbrechen);
  }
  void escapeAndClosingGiveTheCancelLikeButton() {
    QFETCH(int, knoepfe);
    QFETCH(bool, schliessen);
    QFETCH(int, erwartet);
    Gesehen g;
    const int a = MitBox(Mache(MeldungsArt::Bestaetigung, "?", knoepfe), g, [=](QMessageBox* box) {
      if (schliessen)
        box->close();
      else
        QTest::keyClick(box, Qt::Key_Escape);
    });
    QCOMPARE(a, erwartet);
  }

  void enterPressesTheDefaultButton() {
    Gesehen g;
    // Return presses the default button, which is Ja for a yes/no question.
    const int a = MitBox(Mache(MeldungsArt::Bestaetigung, "?", kKnopfJa | kKnopfNein), g, Taste(Qt::Key_Return));
    QCOMPARE(a, int(kKnopfJa));
  }
};

int main(int argc, char** argv) {
  // Widgets need a QApplication.
  QApplication app(argc, argv);
  app.setApplicationName(QStringLiteral("Tessavo"));
  // The German Qt texts are loaded before any test runs, because the button checks compare German
  // labels.
  DeutscheQtTexteLaden(app);
  MeldungenTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "meldungen_test.moc"
