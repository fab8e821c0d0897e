/*
 * Reads a test's section list from its reply, and writes both the reply and its sections as JSON
 * or as a diagnostic text. The envelope hands its list to the shared record helpers, which are
 * given the section type to work with.
 */
#include "app/models/tests/test_section_response.h"

#include "app/models/home/record_lists.h"
#include "app/models/json.h"

namespace app::models {

SectionDetails SectionDetails::fromJson(const Json& map) {
  requireMap(map, "SectionDetails");
  SectionDetails section;
  section.sectionId = requireText(map, "section_id");
  section.sectionImageLink = requireText(map, "section_image_link");
  section.sectionTitle = requireText(map, "section_title");
  // The one number of a section; the cutoff score and the optional flag stay texts, so they have
  // to be converted before any arithmetic or truth test.
  section.maxQuestion = requireInt(map, "max_question");
  section.cutoffScore = requireText(map, "cutoff_score");
  section.isOptional = requireText(map, "is_optional");
  section.partTitle = requireText(map, "part_title");
  return section;
}

Json SectionDetails::toJson() const {
  return Json{{"section_id", sectionId},       {"section_image_link", sectionImageLink},
              {"section_title", sectionTitle}, {"max_question", maxQuestion},
              {"cutoff_score", cutoffScore},   {"is_optional", isOptional},
              {"part_title", partTitle}};
}

std::string SectionDetails::toString() const {
  // Labels and order differ from both the members and the JSON: "isoptional" is all lower case,
  // "part_title" and "cutoff_score" keep their key spelling, and the cutoff comes last. A section
  // with maxQuestion 25 and isOptional "0" gives "…, maxQuestion: 25, isoptional: 0, part_title:
  // …".
  return "SectionDetails(sectionId: " + sectionId + ", sectionImageLink: " + sectionImageLink +
         ", sectionTitle: " + sectionTitle + ", maxQuestion: " + std::to_string(maxQuestion) +
         ", isoptional: " + isOptional + ", part_title: " + partTitle + ", cutoff_score: " + cutoffScore + ")";
}

TestSectionResponse TestSectionResponse::fromJson(const Json& map) {
  requireMap(map, "TestSectionResponse");
  TestSectionResponse reply;
  reply.status = requireInt(map, "status");
  reply.msg = requireText(map, "msg");
  reply.data = home::requireRecords<SectionDetails>(map, "data");
  reply.message = requireText(map, "message");
  return reply;
}

Json TestSectionResponse::toJson() const {
  return Json{{"status", status}, {"msg", msg}, {"data", home::recordsJson(data)}, {"message", message}};
}

std::string TestSectionResponse::toString() const {
  // The texts go in as they are, without quotes or escapes, so the result is for reading and
  // cannot be parsed back reliably.
  return "TestSectionResponse(status: " + std::to_string(status) + ", msg: " + msg +
         ", data: " + home::recordsText(data) + ", message: " + message + ")";
}

}  // namespace app::models
