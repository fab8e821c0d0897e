/*
 * Reads and writes the records and list replies of the test maker. Each record is described by a
 * table of its text keys, which shared helpers use in both directions, and one envelope template
 * wraps either record. The template's members are defined here and not in the header, so the
 * record types it supports are fixed by the instantiations at the end.
 */
#include "app/models/test_maker/test_maker_records.h"

#include "app/models/home/strict_records.h"
#include "app/models/json.h"

namespace app::models {

namespace {

using S = TestMakerTestSeriesData;
const home::TextField<S> kSeriesFields[] = {{"id", &S::id}, {"name", &S::name}, {"logo", &S::logo}};

using C = TestMakerSectionData;
const home::TextField<C> kSectionFields[] = {{"section_id", &C::sectionId},
                                             {"section_image_link", &C::sectionImageLink},
                                             {"section_title", &C::sectionTitle},
                                             {"max_questions", &C::maxQuestions}};

}  // namespace

S S::fromJson(const Json& map) { return home::requireTextFields(map, "TestMakerTestSeriesData", kSeriesFields); }
Json S::toJson() const { return home::textFieldsJson(*this, kSeriesFields); }

C C::fromJson(const Json& map) { return home::requireTextFields(map, "TestMakerSectionData", kSectionFields); }
Json C::toJson() const { return home::textFieldsJson(*this, kSectionFields); }

template <class Record>
TestMakerListResponse<Record> TestMakerListResponse<Record>::fromJson(const Json& map) {
  return home::requireListEnvelope<TestMakerListResponse>(map, "TestMakerListResponse");
}

template <class Record>
Json TestMakerListResponse<Record>::toJson() const {
  return home::listEnvelopeJson(*this);
}

// These must stay below the member definitions, since only members already defined are
// instantiated. Another record type needs a line here and a matching extern line in the header, or
// its users will not link.
template struct TestMakerListResponse<TestMakerTestSeriesData>;
template struct TestMakerListResponse<TestMakerSectionData>;

}  // namespace app::models
