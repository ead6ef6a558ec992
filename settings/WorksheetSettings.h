#pragma once

#include "ProfileFile.h"
#include "RegionalSettings.h"
#include "Worksheet.h"

#include <exception>
#include <functional>
#include <vector>

// Reads the ten values of the worksheet, in the order they are stored, from one
// load of the file. A real reads with the current decimal separator or with the
// one another user's regional settings wrote. A missing or unreadable value
// takes its default; a real beyond the double range raises MathError.
WorksheetValues LoadSettings(const ProfileSnapshot& file, const RegionalSettings& regional);

// The same, but a value that raises is handed to `report` and takes its default,
// and loading goes on with the next one. When `unconverted` is given, it gets
// the name of each "LastValues" key that is there but does not convert (grouped digits, say) and so took its default.
WorksheetValues LoadSettings(const ProfileSnapshot& file, const RegionalSettings& regional,
                             const std::function<void(const std::exception&)>& report,
                             std::vector<std::string>* unconverted = nullptr);

// Writes the nine "LastValues" keys and "Run" in one replacement of the file
// (refused when `file` loaded an unreadable file).
// Throws ProfileWriteError ("Unable to write to <path>") when it cannot.
void SaveValuesAtExit(ProfileFile& file, const WorksheetValues& values, const RegionalSettings& regional);
// The same with `more` entries (other windows' sections) in the same replacement.
void SaveValuesAtExit(ProfileFile& file, const WorksheetValues& values, const RegionalSettings& regional,
                      const std::vector<ProfileEntry>& more);
// The same for a window that loaded `file`: `asRead` are the values it showed
// after its load, `moreAsRead` the other sections' entries as it read them. A
// value this run did not change keeps what another program saved since
// (ProfileFile::writeStrings). The loan, P&I and PITI written are those of the
// values the file then holds: worked out again where they mix this window's
// with another's.
void SaveValuesAtExit(ProfileFile& file, const WorksheetValues& values, const RegionalSettings& regional,
                      const std::vector<ProfileEntry>& more, const WorksheetValues& asRead,
                      const std::vector<ProfileEntry>& moreAsRead);
