/*
 * Reads the testimonials reply and its entries from JSON and writes both back under the same keys,
 * with the list going through the shared record helpers.
 */
#include "app/models/community/testimonial_data.h"

#include "app/models/home/record_lists.h"

namespace app::models {

TestimonialData TestimonialData::fromJson(const Json& map) {
  requireMap(map, "TestimonialData");
  TestimonialData entry;
  entry.testimonial = requireText(map, "testimonial");
  entry.rating = requireText(map, "rating");
  // The one lenient text: absent and null both become "", and toJson then writes "" where the key
  // was missing.
  entry.name = requireTextOrNull(map, "name").value_or("");
  entry.image = requireText(map, "image");
  return entry;
}

Json TestimonialData::toJson() const {
  return Json{{"testimonial", testimonial}, {"rating", rating}, {"name", name}, {"image", image}};
}

TestimonialResponse TestimonialResponse::fromJson(const Json& map) {
  requireMap(map, "TestimonialResponse");
  TestimonialResponse reply;
  reply.status = requireInt(map, "status");
  // Kept as sent and not compared with the number of entries in `data`.
  reply.total = requireInt(map, "total");
  reply.data = home::requireRecords<TestimonialData>(map, "data");
  reply.message = requireText(map, "message");
  return reply;
}

Json TestimonialResponse::toJson() const {
  return Json{{"status", status}, {"total", total}, {"data", home::recordsJson(data)}, {"message", message}};
}

}  // namespace app::models
