#pragma once

#include "ProfileFile.h"

#include <string>
#include <vector>

// The keys of one section whose values are there but did not read, so took
// their defaults: collected for the note that names them. Without a list to
// fill it only passes the values through.
class UnreadKeys {
public:
    UnreadKeys(const ProfileSnapshot& file, const char* section, std::vector<std::string>* unread)
        : file_(file), section_(section), unread_(unread)
    {
    }

    // `value` as read from `key`: an optional, or whether it read. The key is
    // listed when the value is empty or false though the file holds text there.
    template <class Value>
    Value noted(const std::string& key, Value value) const
    {
        if (!value && unread_ && !file_.readString(section_, key, "").empty())
            unread_->push_back(key);
        return value;
    }

private:
    const ProfileSnapshot& file_;
    const char* section_;
    std::vector<std::string>* unread_;
};
