// Where the file dialogs start: the rule as a table over real folders, and the main window's
// own dialogs (real QFileDialogs, closed again at once) starting where it says.

#include <QApplication>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "core/model/neuesbuch.h"
#include "core/persistence/datmodul.h"
#include "ui/shell/dateidialoge.h"
#include "ui/shell/mainform.h"

using namespace tessavo;
using namespace tessavo::ui;

namespace {

// Runs `zeigen`, which shows a modal file dialog, and returns the folder the dialog shows.
QString OrdnerDesDialogs(const std::function<void()>& zeigen) {
  QString ordner;
  QTimer suchen;
  suchen.setInterval(10);
  QObject::connect(&suchen, &QTimer::timeout, [&] {
    if (auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      ordner = dlg->directory().absolutePath();
      dlg->reject();
    }
  });
  suchen.start();
  zeigen();
  return ordner;
}

}  // namespace

class DateidialogeTest : public QObject {
  Q_OBJECT

  QTemporaryDir home_;
  QString Ordner(const char* name) const {
    QDir(home_.path()).mkpath(name);
    return home_.filePath(name);
  }
  QString Dokumente() const { return home_.filePath("Documents"); }

 private slots:
  void initTestCase() {
    // The user's folders (home, documents) are the test's own.
    qputenv("HOME", home_.path().toUtf8());
    qunsetenv("XDG_CONFIG_HOME");
  }

  void theBooksFolderElseTheLastFolderElseTheDocuments() {
    const QString buecher = Ordner("buecher"), zuletzt = Ordner("zuletzt");
    struct Fall {
      const char* name;
      QString buchDatei;
      QString letzterOrdner;
      bool dokumenteDa;
      QString erwartet;
    };
    const Fall faelle[] = {
        {"the book's folder", buecher + "/a.qlx", zuletzt, true, buecher},
        {"no book: the last folder", {}, zuletzt, true, zuletzt},
        {"the book's folder is gone", home_.filePath("weg/a.qlx"), zuletzt, true, zuletzt},
        {"the last folder is gone", {}, home_.filePath("weg"), true, Dokumente()},
        {"the last folder is the program's", {}, QCoreApplication::applicationDirPath(), true, Dokumente()},
        {"no last folder", {}, {}, true, Dokumente()},
        {"no documents folder either", {}, {}, false, home_.path()},
    };
    for (const Fall& f : faelle) {
      if (f.dokumenteDa)
        QDir().mkpath(Dokumente());
      else
        QDir(Dokumente()).removeRecursively();
      const QString ordner = StartOrdner(f.buchDatei, f.letzterOrdner);
      QVERIFY2(ordner == f.erwartet, qPrintable(QString("%1: %2").arg(f.name, ordner)));
    }
  }

  void theMainWindowsDialogsStartThere() {
    QDir().mkpath(Dokumente());
    const std::string buch = Ordner("buecher").toStdString() + "/a.qlx";
    {
      Buch b;
      NeuesBuch(b, true);
      QVERIFY(Save(b, buch));
    }
    // Fresh settings: "Letzte Dir" is the program's folder, which does not count.
    TFormMain f(home_.filePath("tessavo.ini").toStdString());
    f.show();
    QCOMPARE(OrdnerDesDialogs([&] { f.OeffnenDialog(kOeffnenFilter); }), Dokumente());
    QVERIFY(f.Dokument().OpenFile(buch));
    QCOMPARE(OrdnerDesDialogs([&] { f.OeffnenDialog(kOeffnenFilter); }), Ordner("buecher"));
    QCOMPARE(OrdnerDesDialogs([&] { f.SpeichernDialog(kSpeichernFilter, "unbenannt"); }), Ordner("buecher"));
  }
};

QTEST_MAIN(DateidialogeTest)
#include "dateidialoge_test.moc"
