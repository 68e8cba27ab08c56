#pragma once
// Where the files shipped beside the program live (the sample charts of accounts): the
// directory named by $TESSAVO_DATA_DIR, else the build tree's data directory.

#include <string>

namespace tessavo {

std::string DatenVerzeichnis();

// The sample chart of accounts for a book with or without VAT in that directory.
std::string BeispielkontenrahmenPfad(bool mwstAktiv);

}  // namespace tessavo
