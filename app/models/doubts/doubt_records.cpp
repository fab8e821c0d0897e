/*
 * Converts the doubt records and the list replies around them to and from JSON. Each record type
 * has a table of its text keys, and two shared templates walk that table and treat the date-time
 * separately. The envelope template reads a reply's own keys and passes the list to
 * home::requireRecords. Failures are exceptions, so a caller gets a complete reply or none.
 */
#include "app/models/doubts/doubt_records.h"

#include "app/models/catalogue/date_time_value.h"
#include "app/models/home/strict_records.h"
#include "app/models/json.h"

namespace app::models {

namespace {

// One record's keys in order: a text member each, and where the record has one, the date-time
// under "datetime" last.
template <class Record>
using TextField = home::TextField<Record>;

// `date` is a null member pointer for a record without a date-time; "datetime" is then neither
// required nor read.
template <class Record, std::size_t N>
Record readStrict(const Json& map, const char* name, const TextField<Record> (&fields)[N], DoubtMoment Record::*date) {
  Record record = home::requireTextFields(map, name, fields);
  if (date) record.*date = requireDateTime(map, "datetime");
  return record;
}

template <class Record, std::size_t N>
Json writeFields(const Record& record, const TextField<Record> (&fields)[N], DoubtMoment Record::*date) {
  Json map = home::textFieldsJson(record, fields);
  // Added after the text keys so that it stays last, and under the same null test as in
  // readStrict, so a record writes the key exactly when it also requires it.
  if (date) map["datetime"] = isoLocalText(record.*date);
  return map;
}

using D = DoubtData;
const TextField<D> kDoubtFields[] = {
    {"id", &D::id},           {"doubt", &D::doubt},         {"exam_id", &D::examId},
    {"user_id", &D::userId},  {"user_name", &D::userName},  {"course_id", &D::courseId},
    {"teacher_id", &D::teacherId}, {"teacher_name", &D::teacherName}, {"image", &D::image},
    {"status", &D::status},   {"timestamp", &D::timestamp},
};

using E = DoubtExamData;
const TextField<E> kExamFields[] = {{"id", &E::id}, {"exam_name", &E::examName}, {"status", &E::status}};

using T = DoubtTeacherData;
const TextField<T> kTeacherFields[] = {{"id", &T::id}, {"name", &T::name}};

using C = AddDoubtCommentData;
const TextField<C> kCommentFields[] = {
    {"id", &C::id},           {"doubt_id", &C::doubtId},   {"comment", &C::comment},
    {"user_id", &C::userId},  {"user_name", &C::userName}, {"image", &C::image},
    {"status", &C::status},   {"timestamp", &C::timestamp},
};

}  // namespace

DoubtData DoubtData::fromJson(const Json& map) { return readStrict(map, "DoubtData", kDoubtFields, &D::datetime); }
Json DoubtData::toJson() const { return writeFields(*this, kDoubtFields, &D::datetime); }

DoubtExamData DoubtExamData::fromJson(const Json& map) { return readStrict(map, "DoubtExamData", kExamFields, &E::datetime); }
Json DoubtExamData::toJson() const { return writeFields(*this, kExamFields, &E::datetime); }

DoubtTeacherData DoubtTeacherData::fromJson(const Json& map) {
  // Record has to be named here: nullptr is not a member pointer, so the compiler cannot deduce
  // Record from it. With T given, nullptr converts to a null member pointer and only N is deduced.
  return readStrict<T>(map, "DoubtTeacherData", kTeacherFields, nullptr);
}
Json DoubtTeacherData::toJson() const { return writeFields<T>(*this, kTeacherFields, nullptr); }

AddDoubtCommentData AddDoubtCommentData::fromJson(const Json& map) {
  return readStrict(map, "AddDoubtCommentData", kCommentFields, &C::datetime);
}
Json AddDoubtCommentData::toJson() const { return writeFields(*this, kCommentFields, &C::datetime); }

template <class Record, bool withMsg>
DoubtListEnvelope<Record, withMsg> DoubtListEnvelope<Record, withMsg>::fromJson(const Json& map) {
  requireMap(map, "DoubtListEnvelope");
  DoubtListEnvelope reply;
  reply.status = requireInt(map, "status");
  // Without withMsg the key is not looked at, and `msg` keeps its empty default.
  if constexpr (withMsg) reply.msg = requireText(map, "msg");
  reply.data = home::requireRecords<Record>(map, "data");
  reply.message = requireText(map, "message");
  return reply;
}

template <class Record, bool withMsg>
Json DoubtListEnvelope<Record, withMsg>::toJson() const {
  Json map = Json::object();
  map["status"] = status;
  // The two reply shapes differ in order as well as in keys: status, msg, data, message with the
  // extra text, but status, message, data without it.
  if constexpr (withMsg) {
    map["msg"] = msg;
    map["data"] = home::recordsJson(data);
    map["message"] = message;
  } else {
    map["message"] = message;
    map["data"] = home::recordsJson(data);
  }
  return map;
}

// The member bodies live in this file, and the header declares these same instantiations extern. A
// list of another record type needs a line in both places, or its users fail to link.
template struct DoubtListEnvelope<DoubtData, true>;
template struct DoubtListEnvelope<DoubtExamData, true>;
template struct DoubtListEnvelope<AddDoubtCommentData, true>;
template struct DoubtListEnvelope<DoubtTeacherData, false>;

}  // namespace app::models
