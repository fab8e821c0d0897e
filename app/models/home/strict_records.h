#pragma once

// Strict records read by a table of keys, and the strict envelope of one list. Only for .cpp
// files: it includes the JSON library.

#include <cstddef>
#include <string>
#include <string_view>

#include "app/models/home/record_lists.h"

namespace app::home {

// A strict reply of one list of records: "status" a whole number, "msg" and "message" text and
// "data" the list (an Envelope with those four members).
template <class Envelope>
Envelope requireListEnvelope(const models::Json& map, std::string_view name) {
  using Record = typename decltype(Envelope::data)::value_type;
  models::requireMap(map, name);
  Envelope reply;
  reply.status = models::requireInt(map, "status");
  reply.msg = models::requireText(map, "msg");
  reply.data = requireRecords<Record>(map, "data");
  reply.message = models::requireText(map, "message");
  return reply;
}

template <class Envelope>
models::Json listEnvelopeJson(const Envelope& reply) {
  return models::Json{{"status", reply.status}, {"msg", reply.msg}, {"data", recordsJson(reply.data)}, {"message", reply.message}};
}

// One required text key of a record and the member it fills.
template <class Record>
struct TextField {
  const char* key;
  std::string Record::*member;
};

// The record's text keys, each required (models::requireText), in the given order.
template <class Record, std::size_t N>
Record requireTextFields(const models::Json& map, std::string_view name, const TextField<Record> (&fields)[N]) {
  models::requireMap(map, name);
  Record record;
  for (const auto& field : fields) record.*field.member = models::requireText(map, field.key);
  return record;
}

template <class Record, std::size_t N>
models::Json textFieldsJson(const Record& record, const TextField<Record> (&fields)[N]) {
  models::Json map = models::Json::object();
  for (const auto& field : fields) map[field.key] = record.*field.member;
  return map;
}

}  // namespace app::home
