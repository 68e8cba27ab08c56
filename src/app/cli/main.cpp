// tessavo-cli: book files without a window. Each command lives in its own file (befehle.h);
// the exit codes are those of gemeinsam.h. The same file is the main of tessavo-cli-pdf
// (pdf.h).

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/befehle.h"
#include "app/cli/gemeinsam.h"
#include "app/cli/pdf.h"

namespace {

// An option or argument given with an empty text is a usage error: taken as "not given", it
// would quietly stand for the default. Names the first such option of `app`, else nullptr.
const CLI::Option* LeererWert(const CLI::App& app) {
  for (const CLI::Option* option : app.get_options())
    for (const std::string& wert : option->results())
      if (wert.empty()) return option;
  return nullptr;
}

int Ausfuehren(int argc, char** argv) {
  using namespace tessavo::cli;
  CLI::App app{"tessavo-cli: Buchdateien von Tessavo ohne Fenster bearbeiten"};
  app.require_subcommand(1);
  std::string heute;
  app.add_option("--heute", heute, "Das Datum, das als heute gilt (TT.MM.JJJJ), vor dem Befehl")
      ->option_text("TT.MM.JJJJ");
  // In the order of the help text.
  const Befehl befehle[] = {
      NewBefehl(app),
      InfoBefehl(app),
      DumpBefehl(app),
      ResaveBefehl(app),
      AbschlussBefehl(app),
      KontenBefehl(app),
      StammBefehl(app),
      PeriodenBefehl(app),
      BuchenBefehl(app),
      JournalBefehl(app),
      SuchenBefehl(app),
      FilterBefehl(app),
      SaldenBefehl(app),
      GvrBefehl(app),
      EntwicklungBefehl(app),
      PrognoseBefehl(app),
      FaelligBefehl(app),
      AbgleichBefehl(app),
      BlattBefehl(app),
      RubrikenBefehl(app),
      VorlagenBefehl(app),
      VoreinstellungenBefehl(app),
      ExportBefehl(app),
      ImportBefehl(app),
      KennwortBefehl(app),
      VorlageBefehl(app),
      VerschiebenBefehl(app),
  };
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // A first word the tool does not know as an option is a command it does not have.
    const std::vector<std::string> rest = app.remaining();
    if (e.get_exit_code() != 0 && !rest.empty() && (rest.front().empty() || rest.front().front() != '-'))
      return Fehler("„" + rest.front() + "“ ist kein Befehl von tessavo-cli (tessavo-cli --help zeigt alle).", kAufruf);
    return app.exit(e) == 0 ? AusgabeGeschrieben(kFertig) : kAufruf;  // --help is no error
  }
  for (const CLI::App* teil : {&app, app.get_subcommands().front()})
    if (const CLI::Option* leer = LeererWert(*teil)) return Fehler(leer->get_name() + " darf nicht leer sein.", kAufruf);
  for (const Befehl& befehl : befehle)
    if (*befehl.unterbefehl && befehl.schreibtPdf && befehl.schreibtPdf())
      if (const std::optional<int> code = PdfProgrammStarten(argv)) return *code;
  std::optional<double> tag;
  if (!DatumOption(heute, tag)) return kAufruf;
  if (tag) CliUhrSetzen(tessavo::Uhr::Fest(*tag));
  for (const Befehl& befehl : befehle) {
    if (!*befehl.unterbefehl) continue;
    int code = kFehler;
    try {
      code = befehl.ausfuehren();
    } catch (const FalschesKennwort& f) {
      // A load outside BuchLaden, such as of a template.
      return Fehler(f.meldung);
    }
    return befehl.speichertBuch ? code : AusgabeGeschrieben(code);
  }
  return kAufruf;
}

}  // namespace

int main(int argc, char** argv) {
  const int code = Ausfuehren(argc, argv);
  // Ends without freeing the book and the rest: the system takes the memory back at once.
  // The output is flushed here; a command whose output counts has checked it already.
  std::cout.flush();
  std::fflush(nullptr);
  std::_Exit(code);
}
