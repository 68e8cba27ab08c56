#pragma once
// Fields of a delimited text line as the export writes them and the import reads them back:
// a field that holds the separator, a double quote or a line break stands in double quotes
// with its quotes doubled; every other field is written as it is.

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace tessavo {

// Appends the field to `zeile`, quoted only where it must be. With an empty separator
// nothing can split the fields, so nothing is quoted.
void FeldSchreiben(std::string& zeile, std::string_view feld, std::string_view trenn);

// Reads delimited lines from a text held in memory. A line ends at LF (a CR before it is
// dropped), or at the end of the text. A field that begins with a double quote runs to the
// closing quote, with doubled quotes as one, and may span lines; a quote that never closes
// leaves the rest of its line as plain text.
class ZeilenLeser {
 public:
  ZeilenLeser(std::string_view text, char trenn) : text_(text), trenn_(trenn) {}

  // The fields of the next line, at most `maxFelder` of them (the rest is skipped); false at
  // the end of the text. The views point into the text or into the reader's own buffer and
  // hold until the next call.
  bool Naechste(std::vector<std::string_view>& felder, std::size_t maxFelder);
  // Bytes read so far.
  std::size_t Position() const { return pos_; }

 private:
  std::string_view text_;
  char trenn_;
  std::size_t pos_ = 0;
  bool ohneMehrzeilig_ = false;  // a quote ran to the end once: later ones stay in their line
  std::deque<std::string> entquotet_;  // a deque: growing it moves no buffer a view points into
};

}  // namespace tessavo
