#pragma once
// The whole book as JSON, streamed record by record so that large books need no JSON tree.

#include <ostream>

#include "core/model/buch.h"

namespace tessavo::cli {

void BuchAlsJson(const Buch& buch, std::ostream& out);

}  // namespace tessavo::cli
