#pragma once

// The key tables behind the section records: each record lists its keys once, in document
// order, and reads and writes through them. Included only by the section sources.

#include <array>
#include <cstddef>
#include <string_view>

#include "app/models/config/remote_value.h"
#include "app/models/json_read.h"

namespace app {

enum class Presence { optional, required };

template <class Record>
struct SectionField {
  std::string_view key;
  ConfigValue Record::*member;
  Presence presence = Presence::optional;
};

// A field whose member has the key's own name.
#define SECTION_FIELD(name) SectionField<Self>{#name, &Self::name}

// Text or null; a required key must hold text. Throws models::JsonReadError otherwise.
ConfigValue readSectionValue(const models::Json& section, std::string_view key,
                             Presence presence = Presence::optional);
// Appends `key` with the text, or null.
void writeSectionValue(models::Json& section, std::string_view key, const ConfigValue& value);

template <class Record, std::size_t N>
void readFields(const models::Json& section, Record& record, const std::array<SectionField<Record>, N>& fields) {
  for (const auto& field : fields) record.*field.member = readSectionValue(section, field.key, field.presence);
}

template <class Record, std::size_t N>
void writeFields(models::Json& section, const Record& record, const std::array<SectionField<Record>, N>& fields) {
  for (const auto& field : fields) writeSectionValue(section, field.key, record.*field.member);
}

}  // namespace app
