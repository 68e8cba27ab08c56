#pragma once
// The commands of tessavo-cli, one file each (cmd_<name>.cpp). A command's function adds its
// sub-command with its options to the app and returns it with the function that runs it;
// main.cpp registers them all, parses, and runs the one given.

#include <functional>

namespace CLI {
class App;
}

namespace tessavo::cli {

struct Befehl {
  CLI::App* unterbefehl;            // chosen when parsing set it
  std::function<int()> ausfuehren;  // runs it with the parsed options; returns the exit code
  // A command that saves a book has done its work once the book is saved: its confirmation
  // line is not checked, since exit code 1 promises an unchanged book. Every other command
  // fails when its output could not be written.
  bool speichertBuch = false;
  // Whether the parsed options ask for a PDF, which only tessavo-cli-pdf writes (pdf.h).
  std::function<bool()> schreibtPdf = nullptr;
};

Befehl NewBefehl(CLI::App& app);
Befehl InfoBefehl(CLI::App& app);
Befehl DumpBefehl(CLI::App& app);
Befehl ResaveBefehl(CLI::App& app);
Befehl AbschlussBefehl(CLI::App& app);
Befehl KontenBefehl(CLI::App& app);
Befehl StammBefehl(CLI::App& app);
Befehl PeriodenBefehl(CLI::App& app);
Befehl BuchenBefehl(CLI::App& app);
Befehl JournalBefehl(CLI::App& app);
Befehl SuchenBefehl(CLI::App& app);
Befehl FilterBefehl(CLI::App& app);
Befehl SaldenBefehl(CLI::App& app);
Befehl GvrBefehl(CLI::App& app);
Befehl EntwicklungBefehl(CLI::App& app);
Befehl PrognoseBefehl(CLI::App& app);
Befehl FaelligBefehl(CLI::App& app);
Befehl AbgleichBefehl(CLI::App& app);
Befehl BlattBefehl(CLI::App& app);
Befehl RubrikenBefehl(CLI::App& app);
Befehl VorlagenBefehl(CLI::App& app);
Befehl VoreinstellungenBefehl(CLI::App& app);
Befehl ExportBefehl(CLI::App& app);
Befehl ImportBefehl(CLI::App& app);
Befehl KennwortBefehl(CLI::App& app);
Befehl VorlageBefehl(CLI::App& app);
Befehl VerschiebenBefehl(CLI::App& app);

}  // namespace tessavo::cli
