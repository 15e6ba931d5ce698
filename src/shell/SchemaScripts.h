// The DDL scripts and demo data compiled into the program.
#pragma once
#include "platform/db/Schema.h"

std::vector<SchemaScript> shellSchemaScripts();
// The demo company's rows, in one script.
QString demoDataScript();
