// The program's schema scripts before a step, as an older program shipped them.
#pragma once
#include "shell/SchemaScripts.h"

#include <vector>

inline std::vector<SchemaScript> scriptsBefore(int version)
{
    std::vector<SchemaScript> older;
    for (const SchemaScript& s : shellSchemaScripts())
        if (s.version < version) older.push_back(s);
    return older;
}
