/*
 * Reads and writes a book through one key table that serves both directions, so a key added there
 * is read and written at once. An absent key is held as null and comes back as null, so the
 * written map can have more keys than the one that was read.
 */
#include "app/models/catalogue/book_model.h"

#include "app/models/catalogue/carried_fields.h"

namespace app::models {

namespace {

using B = BookModel;
// No entry needs a writer, since each has a member pointer and readCarried fills the whole record.
const JsonField<B> kFields[] = {
    {"id", &B::id},
    {"title", &B::title},
    {"price", &B::price},
    {"price_without_shipping", &B::priceWithoutShipping},
    {"shipping_price", &B::shippingPrice},
    {"price_kicker", &B::priceKicker},
    {"category", &B::category},
    {"subcategory", &B::subcategory},
    {"image", &B::image},
    {"link", &B::link},
    {"demo_pdf", &B::demoPdf},
    {"description", &B::description},
    {"sizes", &B::sizes},
    {"colors", &B::colors},
    {"app_category", &B::appCategory},
    {"datetime", &B::datetime},
    {"status", &B::status},
    {"sortingparam", &B::sortingparam},
    {"teacher_id", &B::teacherId},
};

}  // namespace

BookModel BookModel::fromJson(const Json& map) {
  BookModel book;
  readCarried<B>(map, book, kFields);
  return book;
}

Json BookModel::toJson() const { return writeFields<B>(*this, kFields); }

}  // namespace app::models
