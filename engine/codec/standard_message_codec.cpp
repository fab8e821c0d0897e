/*
 * Converts between value trees and tagged bytes by recursion. Encoding visits the variant, writes
 * a type byte and payload, and calls write again for the items of lists and maps. Decoding
 * switches on the type byte and carries two limits down the recursion: the nesting depth, and the
 * bytes that enclosing containers still need. The public message functions add whole-message rules
 * around this, while writeValue and readValue leave the buffer just after one value so that
 * several can follow each other.
 */
#include "engine/codec/standard_message_codec.h"

#include <fmt/format.h>

#include <limits>
#include <string_view>

namespace engine {

namespace {

// These numbers are the wire format, so changing one breaks every peer. No entry has the value 5,
// so read refuses that byte as unknown.
enum Type : std::uint8_t {
  kNull = 0,
  kTrue = 1,
  kFalse = 2,
  kInt32 = 3,
  kInt64 = 4,
  kFloat64 = 6,
  kString = 7,
  kUint8List = 8,
  kInt32List = 9,
  kInt64List = 10,
  kFloat64List = 11,
  kList = 12,
  kMap = 13,
  kFloat32List = 14,
};

// Deeper nesting than this is refused rather than risking the stack on hostile input.
constexpr int kMaxDepth = 512;

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    unsigned char c = s[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t length;
    std::uint32_t lowest;
    std::uint32_t code;
    if ((c & 0xE0) == 0xC0) {
      length = 2, lowest = 0x80, code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      length = 3, lowest = 0x800, code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      length = 4, lowest = 0x10000, code = c & 0x07;
    } else {
      return false;
    }
    // Checked before the continuation bytes are touched. Since i < n, the subtraction can't wrap,
    // whereas i + length would need its own thought.
    if (n - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) return false;
      code = (code << 6) | (s[i + k] & 0x3F);
    }
    // The decoded number exposes forms the bit patterns let through. C0 80 decodes to 0, below the
    // two-byte minimum 0x80, so it is overlong; ED A0 80 decodes to 0xD800, a surrogate.
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

// The first byte is either the size itself or a marker, which is why 254 and 255 can't be sizes of
// their own. 253 is the single byte FD; 300 is FE 2C 01.
void writeSize(ByteWriter& writer, std::size_t size) {
  if (size < 254) {
    writer.putByte(static_cast<std::uint8_t>(size));
  } else if (size <= 0xFFFF) {
    writer.putByte(254);
    writer.putUint16(static_cast<std::uint16_t>(size));
  } else if (size <= std::numeric_limits<std::uint32_t>::max()) {
    writer.putByte(255);
    writer.putUint32(static_cast<std::uint32_t>(size));
  } else {
    throw CodecError(fmt::format("a size of {} does not fit the wire's 32 bits", size));
  }
}

// Longer forms than needed are accepted: 254 followed by a uint16 of 5 reads as 5.
std::size_t readSize(ByteReader& reader) {
  std::uint8_t first = reader.readByte();
  if (first < 254) return first;
  if (first == 254) return reader.readUint16();
  return reader.readUint32();
}

template <class T>
void writeTypedList(ByteWriter& writer, Type type, const std::vector<T>& values) {
  writer.putByte(type);
  writeSize(writer, values.size());
  // The padding goes between size and elements, and readTypedList must skip it at the same point,
  // even for an empty list. With the type byte at offset 0 and a one-byte size at 1, doubles start
  // at offset 8 after six bytes of padding.
  writer.alignTo(sizeof(T));
  writer.putScalars(std::span<const T>(values));
}

template <class T>
std::vector<T> readTypedList(ByteReader& reader) {
  std::size_t count = readSize(reader);
  reader.alignTo(sizeof(T));
  return reader.readScalars<T>(count);
}

// A list or map claims `count` items of at least `bytesEach` bytes; refuse before reserving.
// `owed` is what the enclosing lists and maps still need for their own later items: without it
// every level of a nested value could claim the whole rest of the message, and the reservations
// together would be many times its size.
void requirePlausibleCount(const ByteReader& reader, std::size_t count, std::size_t bytesEach, std::size_t owed) {
  // Clamped at zero because the unsigned subtraction would otherwise wrap to a huge allowance.
  const std::size_t available = reader.remaining() > owed ? reader.remaining() - owed : 0;
  // Dividing avoids the overflow that count * bytesEach could cause. With 10 bytes remaining and 4
  // owed, 6 are available, so a map may claim 3 entries and a claim of 4 is refused.
  if (count > available / bytesEach)
    throw CodecError(fmt::format("a size of {} at offset {} goes beyond the message ({} bytes left)", count,
                                 reader.position(), available));
}

void write(ByteWriter& writer, const EncodableValue& value);

struct Writer {
  ByteWriter& out;

  void operator()(std::monostate) const { out.putByte(kNull); }
  void operator()(bool value) const { out.putByte(value ? kTrue : kFalse); }
  void operator()(std::int32_t value) const {
    out.putByte(kInt32);
    out.putInt32(value);
  }
  void operator()(std::int64_t value) const {
    // A 64-bit value that fits, both bounds included, is written as kInt32. An int64 holding 5
    // therefore comes back as an int32, and getIf<std::int64_t> on the decoded value gives null
    // where asInt is meant to accept both widths.
    if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()) {
      (*this)(static_cast<std::int32_t>(value));
      return;
    }
    out.putByte(kInt64);
    out.putInt64(value);
  }
  void operator()(double value) const {
    out.putByte(kFloat64);
    out.alignTo(8);
    out.putFloat64(value);
  }
  void operator()(const std::string& text) const {
    if (!isValidUtf8(text)) throw CodecError("text to send is not valid UTF-8");
    out.putByte(kString);
    writeSize(out, text.size());
    out.putBytes(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  }
  void operator()(const std::vector<std::uint8_t>& bytes) const {
    out.putByte(kUint8List);
    writeSize(out, bytes.size());
    out.putBytes(bytes);
  }
  void operator()(const std::vector<std::int32_t>& list) const { writeTypedList(out, kInt32List, list); }
  void operator()(const std::vector<std::int64_t>& list) const { writeTypedList(out, kInt64List, list); }
  void operator()(const std::vector<float>& list) const { writeTypedList(out, kFloat32List, list); }
  void operator()(const std::vector<double>& list) const { writeTypedList(out, kFloat64List, list); }
  void operator()(const EncodableList& list) const {
    out.putByte(kList);
    writeSize(out, list.size());
    for (const auto& item : list) write(out, item);
  }
  void operator()(const EncodableMap& map) const {
    out.putByte(kMap);
    writeSize(out, map.size());
    for (const auto& [key, item] : map) {
      write(out, key);
      write(out, item);
    }
  }
};

void write(ByteWriter& writer, const EncodableValue& value) { std::visit(Writer{writer}, value.variant()); }

// `owed`: the bytes that must remain after this value for the items still to come around it.
EncodableValue read(ByteReader& reader, int depth, std::size_t owed) {
  // The outermost value has depth 0, so a value inside 512 containers is accepted and one inside
  // 513 is refused before its type byte is read.
  if (depth > kMaxDepth) throw CodecError(fmt::format("values nested deeper than {} levels", kMaxDepth));
  // Taken before the type byte is consumed, so error texts point at the start of the value.
  std::size_t offset = reader.position();
  std::uint8_t type = reader.readByte();
  switch (type) {
    case kNull:
      return {};
    case kTrue:
      return true;
    case kFalse:
      return false;
    case kInt32:
      return reader.readInt32();
    case kInt64:
      return reader.readInt64();
    case kFloat64:
      reader.alignTo(8);
      return reader.readFloat64();
    case kString: {
      std::size_t length = readSize(reader);
      auto bytes = reader.readBytes(length);
      std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
      if (!isValidUtf8(text)) throw CodecError(fmt::format("text at offset {} is not valid UTF-8", offset));
      return text;
    }
    case kUint8List: {
      auto bytes = reader.readBytes(readSize(reader));
      return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
    }
    case kInt32List:
      return readTypedList<std::int32_t>(reader);
    case kInt64List:
      return readTypedList<std::int64_t>(reader);
    case kFloat32List:
      return readTypedList<float>(reader);
    case kFloat64List:
      return readTypedList<double>(reader);
    case kList: {
      std::size_t count = readSize(reader);
      // An item takes at least its type byte, hence 1 here and 2 for a map entry.
      requirePlausibleCount(reader, count, 1, owed);
      EncodableList list;
      list.reserve(count);
      // The items after this one need at least a byte each. In an outermost list of three, the
      // items are read with 2, 1 and 0 bytes owed.
      for (std::size_t i = 0; i < count; ++i) list.push_back(read(reader, depth + 1, owed + (count - 1 - i)));
      return list;
    }
    case kMap: {
      std::size_t count = readSize(reader);
      requirePlausibleCount(reader, count, 2, owed);
      EncodableMap map;
      map.reserve(count);
      for (std::size_t i = 0; i < count; ++i) {
        // Two bytes for each later entry. In an outermost map of three, the first entry has 4 owed
        // after it, and its key is read with 5 because its own value is still to come.
        const std::size_t after = owed + 2 * (count - 1 - i);
        // Read in its own statement because C++ does not fix the order in which function arguments
        // are evaluated, and the key comes first on the wire.
        auto key = read(reader, depth + 1, after + 1);
        map.append(std::move(key), read(reader, depth + 1, after));
      }
      return map;
    }
    default:
      throw CodecError(fmt::format("unknown type byte {} at offset {}", type, offset));
  }
}

}  // namespace

const StandardMessageCodec& StandardMessageCodec::instance() {
  static const StandardMessageCodec codec;
  return codec;
}

std::vector<std::uint8_t> StandardMessageCodec::encodeMessage(const EncodableValue& value) const {
  ByteWriter writer;
  writeValue(writer, value);
  return writer.take();
}

EncodableValue StandardMessageCodec::decodeMessage(std::span<const std::uint8_t> message) const {
  // Encoding null gives a single 0 byte, so null has two accepted forms: that byte and no bytes.
  if (message.empty()) return {};
  ByteReader reader(message);
  auto value = readValue(reader);
  // readValue stops after one value, so leftover bytes are noticed here.
  if (!reader.atEnd())
    throw CodecError(fmt::format("{} unexpected bytes after the value at offset {}", reader.remaining(),
                                 reader.position()));
  return value;
}

void StandardMessageCodec::writeValue(ByteWriter& writer, const EncodableValue& value) const { write(writer, value); }

EncodableValue StandardMessageCodec::readValue(ByteReader& reader) const { return read(reader, 0, 0); }

}  // namespace engine
