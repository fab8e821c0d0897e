#pragma once

// The JSON type of every record. Include this only in .cpp files: headers include
// <nlohmann/json_fwd.hpp> and name `nlohmann::ordered_json` (see json_read.h for the alias).
#include <nlohmann/json.hpp>

#include "app/models/json_read.h"
