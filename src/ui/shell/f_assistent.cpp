/*
 * Builds the non-modal "Start!" tool window, which deletes itself on close. It has one row per
 * setup step with a hint, a button and a hidden tick, and each button triggers a main-window
 * QAction found by name. Core's AssistentSichtbarkeit, given the book and whether the sample chart
 * file exists, decides whether the VAT row and the sample-chart checkbox show. Buttons follow
 * their action's enabled state; the accounts button may first load the sample chart through the
 * callback and then hides the checkbox. showEvent places the window at the top right of the
 * screen.
 */
#include "ui/shell/f_assistent.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "core/persistence/datenverzeichnis.h"
#include "core/shell/assistent.h"

namespace tessavo::ui {
namespace {

// The texts keep their Windows line breaks in the table; Qt breaks at "\n".
QString Text(const char* text) { return QString::fromUtf8(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

// True when the sample chart file for the book's VAT setting exists on disk. It is checked at
// construction and again through BeispielAngeboten on each later question.
bool RahmenDa(const Buch& buch) {
  return QFileInfo::exists(QString::fromStdString(BeispielkontenrahmenPfad(buch.stammdaten.mwstAktiv)));
}

}  // namespace

TAssistent1Dlg::TAssistent1Dlg(const Buch& buch, std::function<QAction*(const char*)> aktion,
                               std::function<void()> beispielkontenrahmen, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint), buch_(buch),
      beispielkontenrahmen_(std::move(beispielkontenrahmen)) {
  setObjectName("TAssistent1Dlg");
  setWindowTitle(QStringLiteral("Start!"));
  setModal(false);
  setAttribute(Qt::WA_DeleteOnClose);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 10, 12, 10);
  auto* einleitung = new QLabel(Text("Sie haben eine neue Buchungsdatei \r\nangelegt. Damit Sie sofort mit der Arbeit "
                                     "\r\nbeginnen können, müssen Sie noch \r\neinige Daten eingeben. \r\nAlle Eingaben "
                                     "lassen sich später \r\nnatürlich verändern."),
                                this);
  einleitung->setTextFormat(Qt::PlainText);
  layout->addWidget(einleitung);
  layout->addSpacing(6);

  auto* raster = new QGridLayout;
  raster->setHorizontalSpacing(6);
  raster->setVerticalSpacing(2);
  raster->setColumnStretch(0, 1);
  layout->addLayout(raster);
  int zeile = 0;
  struct Schritt {
    const char* hinweis;
    const char* knopf;
    const char* name;
    const char* schwebehinweis;
    const char* aktion;
  };
  const Schritt schritte[] = {
      {"Machen Sie Angaben zur Buchungs-\r\nperiode, Dateischutz, Währung und \r\nGrundeinstellungen.",
       "&Allgemeines", "AllgemeinBtn", "Allgemeine Voreinstellungen", "StammVoreinstellungAction"},
      {"Richten Sie einen Konten- und \r\nRubrikenplan ein.", "&Konten- und Rubriken", "KontenBtn",
       "Konten und Rubriken\r\nfestlegen", "StammKontenPlanAction"},
      {"Legen Sie eigene Kostenstellen an.", "K&ostenstellen", "KStelleBtn",
       "Kostenstellen für Ihre Buchungen anlegen", "StammKStelleAction"},
      {"Richten Sie eigene Textbausteine ein.", "&Textbausteine", "TextbausteinBtn",
       "Textbausteine für die Buchungstexte anlegen", "StammTextbausteinAction"},
      {"Richten Sie eigene MWSt.-Sätze ein.", "&Mehrwertsteuersätze", "MwstBtn",
       "Prozentsätze für die Mehrwertsteuer anlegen", "StammMWSTAction"},
  };
  const AssistentSicht sicht = AssistentSichtbarkeit(buch_, RahmenDa(buch_));
  // Pointers to the public button members, in the same order as schritte, so the loop can store
  // each new button in its member.
  QPushButton** knoepfe[] = {&AllgemeinBtn, &KontenBtn, &KStelleBtn, &TextbausteinBtn, &MwstBtn};
  for (std::size_t i = 0; i < std::size(schritte); ++i) {
    const Schritt& s = schritte[i];
    auto* hinweis = new QLabel(Text(s.hinweis), this);
    hinweis->setTextFormat(Qt::PlainText);
    auto* knopf = new QPushButton(QString::fromUtf8(s.knopf), this);
    knopf->setObjectName(QLatin1String(s.name));
    knopf->setToolTip(Text(s.schwebehinweis));
    knopf->setMinimumWidth(knopf->fontMetrics().horizontalAdvance(QStringLiteral("Konten- und Rubriken")) + 24);
    // The tick mark beside a button once pressed; its room is kept while it is hidden.
    auto* haken = new QLabel(QStringLiteral("✓"), this);
    haken->setObjectName(QLatin1String(s.name) + QStringLiteral("Haken"));
    QFont f = haken->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    haken->setFont(f);
    haken->setStyleSheet(QStringLiteral("color: #2e7d5a;"));
    haken->setFixedWidth(haken->fontMetrics().horizontalAdvance(QStringLiteral("✓")) + 4);
    // Only the VAT row can be hidden, and only when core says so. A hidden row's tick keeps no
    // room, so the grid closes up.
    const bool sichtbar = knopf->objectName() != QLatin1String("MwstBtn") || sicht.mwstZeile;
    QSizePolicy p = haken->sizePolicy();
    p.setRetainSizeWhenHidden(sichtbar);
    haken->setSizePolicy(p);
    haken->hide();
    *knoepfe[i] = knopf;

    // A spacer row goes before every visible step except the first. A hidden step gets none, so no
    // gap is left in its place.
    if (zeile > 0 && sichtbar) raster->addItem(new QSpacerItem(0, 8), zeile++, 0);
    raster->addWidget(hinweis, zeile, 0, Qt::AlignVCenter);
    raster->addWidget(knopf, zeile, 1, Qt::AlignVCenter);
    raster->addWidget(haken, zeile, 2, Qt::AlignVCenter);
    ++zeile;
    hinweis->setVisible(sichtbar);
    knopf->setVisible(sichtbar);
    // The sample-chart checkbox and its note take the two grid rows below the accounts step and
    // span all three columns. They show only when core offers the sample chart.
    if (knopf == KontenBtn) {
      BeispielCBox = new QCheckBox(QStringLiteral("&Beispielkontenrahmen verwenden"), this);
      BeispielCBox->setObjectName("BeispielCBox");
      BeispielCBox->setChecked(true);
      BeispielLabel = new QLabel(QStringLiteral("(empfohlen für neue Benutzer)"), this);
      BeispielLabel->setObjectName("BeispielLabel");
      BeispielLabel->setContentsMargins(22, 0, 0, 0);
      raster->addWidget(BeispielCBox, zeile++, 0, 1, 3);
      raster->addWidget(BeispielLabel, zeile++, 0, 1, 3);
      BeispielCBox->setVisible(sicht.beispielkontenrahmen);
      BeispielLabel->setVisible(sicht.beispielkontenrahmen);
    }

    QAction* a = aktion(s.aktion);
    // A command that is not available (yet) leaves its button disabled.
    auto freigeben = [knopf, a] { knopf->setEnabled(a && a->isEnabled()); };
    freigeben();
    if (a) connect(a, &QAction::changed, knopf, freigeben);
    // If no action was found, the button does nothing. For the accounts button, the sample chart
    // is loaded only if the box is still shown and ticked and core still offers it. The box is
    // then hidden either way, so the chart is offered at most once. The tick shows before the
    // action runs.
    connect(knopf, &QPushButton::clicked, this, [this, knopf, haken, a] {
      if (!a) return;
      if (knopf == KontenBtn && !BeispielCBox->isHidden() && BeispielCBox->isChecked() && BeispielAngeboten())
        beispielkontenrahmen_();
      if (knopf == KontenBtn) BeispielVerbergen();
      haken->show();
      a->trigger();
    });
  }

  layout->addSpacing(8);
  SchliessenBtn = new QPushButton(QStringLiteral("&Schließen"), this);
  SchliessenBtn->setObjectName("SchliessenBtn");
  auto* fuss = new QHBoxLayout;
  fuss->addStretch();
  fuss->addWidget(SchliessenBtn);
  layout->addLayout(fuss);
  // SetFixedSize makes the dialog exactly its layout's size, so it fits the visible rows and
  // cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(SchliessenBtn, &QPushButton::clicked, this, &QDialog::close);
}

// Asks core again instead of keeping the answer from construction, so the result follows the book
// as it is now.
bool TAssistent1Dlg::BeispielAngeboten() const { return AssistentSichtbarkeit(buch_, RahmenDa(buch_)).beispielkontenrahmen; }

void TAssistent1Dlg::BeispielVerbergen() {
  BeispielCBox->hide();
  BeispielLabel->hide();
}

void TAssistent1Dlg::KontenGeaendert() {
  // Hides the box once core no longer offers the sample chart. Nothing in this class shows it
  // again.
  if (!BeispielCBox->isHidden() && !BeispielAngeboten()) BeispielVerbergen();
}

void TAssistent1Dlg::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // 10 pixels from the top and the right edge of the screen the main window is on.
  QScreen* bildschirm = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
  if (!bildschirm) return;
  const QRect flaeche = bildschirm->availableGeometry();
  const QRect rahmen = frameGeometry();
  // right() is the last pixel column, so right()+1 minus the frame width puts the frame flush with
  // the edge, and the extra 10 leaves the gap. Example: available x 0..1919, frame 300 wide, so x
  // = 1920 − 10 − 300 = 1610.
  move(flaeche.right() + 1 - 10 - rahmen.width(), flaeche.top() + 10);
}

}  // namespace tessavo::ui
