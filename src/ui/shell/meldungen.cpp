/*
 * Shows each message as a modal QMessageBox, or hands it to a test answerer kept in a
 * function-local static. Melden asks the answerer first and otherwise calls Zeigen. Zeigen filters
 * the button flags, adds the matching Qt standard buttons, picks the default and escape buttons,
 * adds an optional check box, and maps the clicked button back to the program's flag. A separate
 * helper installs the German Qt translation once per application.
 */
#include "ui/shell/meldungen.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTranslator>

namespace tessavo::ui {
namespace {

// An empty function means boxes are shown; SetzeAntworter swaps it for all later calls.
std::function<int(const Meldung&)>& Antworter() {
  static std::function<int(const Meldung&)> antworter;
  return antworter;
}

QMessageBox::Icon Symbol(MeldungsArt art) {
  switch (art) {
    case MeldungsArt::Information: return QMessageBox::Information;
    case MeldungsArt::Warnung: return QMessageBox::Warning;
    case MeldungsArt::Fehler: return QMessageBox::Critical;
    case MeldungsArt::Bestaetigung: return QMessageBox::Question;
    case MeldungsArt::Eigene: return QMessageBox::NoIcon;
  }
  return QMessageBox::NoIcon;
}

struct KnopfPaar {
  int knopf;
  QMessageBox::StandardButton standard;
};
// The order of the system's boxes: Ja, Nein, OK, Abbrechen.
constexpr KnopfPaar kKnoepfe[] = {{kKnopfJa, QMessageBox::Yes},
                                  {kKnopfNein, QMessageBox::No},
                                  {kKnopfOk, QMessageBox::Ok},
                                  {kKnopfAbbrechen, QMessageBox::Cancel}};

// Unknown bits are dropped, and an empty set becomes OK alone, so the box always has a button: 0
// gives kKnopfOk.
int NurBekannte(int knoepfe) {
  knoepfe &= kKnopfJa | kKnopfNein | kKnopfOk | kKnopfAbbrechen;
  return knoepfe == 0 ? kKnopfOk : knoepfe;
}

// Esc and closing the box answer like the most careful button offered.
int FluchtKnopf(int knoepfe) {
  for (int k : {kKnopfAbbrechen, kKnopfNein, kKnopfOk, kKnopfJa})
    if (knoepfe & k) return k;
  return kKnopfOk;
}

// The default takes the most forward answer. With Nein|Abbrechen, Nein is the default while
// Abbrechen answers Esc.
int VorgabeKnopf(int knoepfe) {
  for (int k : {kKnopfJa, kKnopfOk, kKnopfNein, kKnopfAbbrechen})
    if (knoepfe & k) return k;
  return kKnopfOk;
}

// Windows and old Mac line ends both become "\n", so "a\r\nb\rc" shows as three lines.
QString MitZeilenumbruechen(const std::string& text) {
  QString t = QString::fromStdString(text);
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return t;
}

int Zeigen(const Meldung& m, QWidget* parent) {
  const int knoepfe = NurBekannte(m.knoepfe);
  QMessageBox box(parent);
  box.setIcon(Symbol(m.art));
  box.setWindowTitle(MeldungsTitel(m));
  box.setTextFormat(Qt::PlainText);  // texts may hold "<" and must never turn into markup
  box.setText(MitZeilenumbruechen(m.text));

  QAbstractButton* flucht = nullptr;
  // Buttons are added in kKnoepfe order, not in bit order.
  for (const KnopfPaar& k : kKnoepfe) {
    if (!(knoepfe & k.knopf)) continue;
    QPushButton* b = box.addButton(k.standard);
    if (k.knopf == VorgabeKnopf(knoepfe)) box.setDefaultButton(b);
    if (k.knopf == FluchtKnopf(knoepfe)) flucht = b;
  }
  box.setEscapeButton(flucht);

  QCheckBox* haken = nullptr;
  if (!m.pruefText.empty()) {
    haken = new QCheckBox(QString::fromStdString(m.pruefText), &box);
    box.setCheckBox(haken);
  }

  box.exec();

  // Starts from the Esc answer, so it stands when the box reports no mapped button.
  int ergebnis = FluchtKnopf(knoepfe);
  const QMessageBox::StandardButton gedrueckt = box.standardButton(box.clickedButton());
  for (const KnopfPaar& k : kKnoepfe)
    if (k.standard == gedrueckt) ergebnis = k.knopf;
  // A ticked box negates the answer, e.g. -kKnopfJa; callers read the sign for the tick and the
  // absolute value for the button.
  return haken && haken->isChecked() ? -ergebnis : ergebnis;
}

}  // namespace

// Eigene without a caption falls through to the application name.
QString MeldungsTitel(const Meldung& m) {
  if (!m.titel.empty()) return QString::fromStdString(m.titel);
  switch (m.art) {
    case MeldungsArt::Information: return QStringLiteral("Information");
    case MeldungsArt::Warnung: return QStringLiteral("Warnung");
    case MeldungsArt::Fehler: return QStringLiteral("Fehler");
    case MeldungsArt::Bestaetigung: return QStringLiteral("Bestätigung");
    case MeldungsArt::Eigene: break;
  }
  return QCoreApplication::applicationName();
}

int Melden(const Meldung& meldung, QWidget* parent) {
  // The answerer gets the message unfiltered; NurBekannte and the Esc rules apply only to shown
  // boxes.
  if (const auto& antworter = Antworter()) return antworter(meldung);
  return Zeigen(meldung, parent);
}

int Melden(MeldungsArt art, const QString& text, int knoepfe, QWidget* parent, const QString& titel,
           const QString& pruefText) {
  Meldung m;
  m.art = art;
  m.text = text.toStdString();
  m.knoepfe = knoepfe;
  m.titel = titel.toStdString();
  m.pruefText = pruefText.toStdString();
  return Melden(m, parent);
}

MeldungsFrage MeldungsFrageFuer(QWidget* parent) {
  // The QPointer turns a destroyed parent into nullptr, so the box is then shown without a parent.
  return [eltern = QPointer<QWidget>(parent)](const Meldung& m) { return Melden(m, eltern.data()); };
}

void SetzeAntworter(std::function<int(const Meldung&)> antworter) { Antworter() = std::move(antworter); }

bool DeutscheQtTexteLaden(QCoreApplication& app) {
  const QString name = QStringLiteral("tessavo_qtbase_de");
  // Looking up the named direct child makes repeated calls install the translator only once and
  // still return true.
  if (app.findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly)) return true;
  auto* uebersetzer = new QTranslator(&app);
  uebersetzer->setObjectName(name);
  // A failed load or install deletes the translator, so nothing stays attached to the application.
  if (!uebersetzer->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(uebersetzer)) {
    delete uebersetzer;
    return false;
  }
  return true;
}

}  // namespace tessavo::ui
