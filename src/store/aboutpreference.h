#pragma once
// The About box's start-up preference: column ViewAbout of the one record
// of table Demo in bcdv.mdb. True shows the box at every start.

#include <string>

namespace gu {

// Fails (with the reason in `error`) when the file, the table, the column
// or the record is missing, or the value is no yes/no.
bool ReadViewAbout(const std::string& dbPath, bool& viewAbout, std::string& error);

// Edits the one record in place, in one transaction.
bool SaveViewAbout(const std::string& dbPath, bool viewAbout, std::string& error);

}  // namespace gu
