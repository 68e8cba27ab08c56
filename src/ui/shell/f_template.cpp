/*
 * Collects a template's short and long description in two line edits filled by the caller, with OK
 * enabled only while the short one holds text. On OK the short description is checked with
 * KurzbeschreibungPruefen, and VorlagenDatei names its file in the directory given to the
 * constructor. The dialog closes with accept only when the name passes and either that file does
 * not exist yet or the user answers Yes. The dialog writes nothing itself; after Accepted the
 * caller reads Kurz and Lang.
 */
#include "ui/shell/f_template.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/shell/buchvorlagen.h"
#include "ui/shell/eingabefelder.h"
#include "ui/shell/meldungen.h"

namespace tessavo::ui {

TTemplateDlg::TTemplateDlg(const QString& kurz, const QString& lang, const QString& verzeichnis, QWidget* parent)
    : QDialog(parent), verzeichnis_(verzeichnis) {
  setObjectName("TTemplateDlg");
  setWindowTitle(QStringLiteral("Als Vorlage speichern"));

  KurzEdit = Textfeld("KurzEdit", 255, this);
  KurzEdit->setText(kurz);
  LangEdit = Textfeld("LangEdit", int(kLangbeschreibungHoechstens), this);
  LangEdit->setText(lang);
  // Wide enough for about 60 average characters; because the layout below uses SetFixedSize, this
  // width also fixes the dialog's width.
  LangEdit->setMinimumWidth(LangEdit->fontMetrics().averageCharWidth() * 60);
  OkBtn = new QPushButton(QStringLiteral("OK"), this);
  OkBtn->setObjectName("OkBtn");
  OkBtn->setDefault(true);
  AbbrechenBtn = new QPushButton(QStringLiteral("Abbrechen"), this);
  AbbrechenBtn->setObjectName("AbbrechenBtn");

  auto* knoepfe = new QHBoxLayout;
  knoepfe->addStretch();
  knoepfe->addWidget(OkBtn);
  knoepfe->addWidget(AbbrechenBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Beschriftung("&Kurzbeschreibung (ca. 20 Zeichen)", KurzEdit, this));
  layout->addWidget(KurzEdit);
  layout->addSpacing(6);
  layout->addWidget(Beschriftung("&Langbeschreibung (max. 100 Zeichen)", LangEdit, this));
  layout->addWidget(LangEdit);
  layout->addSpacing(10);
  layout->addLayout(knoepfe);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Run once right away because both texts were set before the connection, so textChanged never
  // reported them; an empty prefill starts with OK disabled.
  auto freigeben = [this] { OkBtn->setEnabled(!KurzEdit->text().isEmpty()); };
  connect(KurzEdit, &QLineEdit::textChanged, this, freigeben);
  freigeben();
  connect(OkBtn, &QPushButton::clicked, this, &TTemplateDlg::OkBtnClick);
  connect(AbbrechenBtn, &QPushButton::clicked, this, &QDialog::reject);
}

QString TTemplateDlg::Kurz() const { return KurzEdit->text(); }
QString TTemplateDlg::Lang() const { return LangEdit->text(); }

void TTemplateDlg::OkBtnClick() {
  // A guard besides the disabled button, so an empty name never reaches the checks.
  if (KurzEdit->text().isEmpty()) return;
  const std::string kurz = Kurz().toStdString();
  // The short description becomes the file name: a name that cannot be one, or the user's
  // No to replacing a template, keeps the dialog open for another name.
  if (auto fehler = KurzbeschreibungPruefen(kurz)) {
    Melden(MeldungsArt::Fehler, QString::fromStdString(*fehler), kKnopfOk, this);
  } else if (!QFileInfo::exists(QString::fromStdString(VorlagenDatei(verzeichnis_.toStdString(), kurz))) ||
             GedrueckterKnopf(Melden(MeldungsArt::Bestaetigung, QString::fromStdString(VorlageErsetzenFrage(kurz)),
                                     kKnopfJa | kKnopfNein, this)) == kKnopfJa) {
    // Reached when no template file of that name exists or the user confirmed replacing it; the
    // dialog only reports Accepted.
    accept();
    return;
  }
  // Every path that does not accept ends here: the name is selected so that a new one can be typed
  // straight over it.
  KurzEdit->setFocus();
  KurzEdit->selectAll();
}

}  // namespace tessavo::ui
