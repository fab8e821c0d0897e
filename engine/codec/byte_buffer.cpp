/*
 * Converts numbers to and from little-endian message bytes. The writer appends to one growing
 * vector; the reader walks a borrowed span with position_, and each read passes a length check
 * before it moves. Both sides must make matching calls in the same order, alignTo included, since
 * the bytes carry no marks of what they hold.
 */
#include "engine/codec/byte_buffer.h"

#include <fmt/format.h>

#include <bit>
#include <cstring>

namespace engine {

namespace {

template <class U>
void appendLittleEndian(std::vector<std::uint8_t>& out, U value) {
  // Low byte first whatever the host's order: 0x1234 is stored as 34 12.
  for (std::size_t i = 0; i < sizeof(U); ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

template <class U>
U loadLittleEndian(const std::uint8_t* data) {
  U value = 0;
  for (std::size_t i = 0; i < sizeof(U); ++i) value |= static_cast<U>(data[i]) << (8 * i);
  return value;
}

template <class T>
using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;

}  // namespace

void ByteWriter::putUint16(std::uint16_t value) { appendLittleEndian(bytes_, value); }
void ByteWriter::putUint32(std::uint32_t value) { appendLittleEndian(bytes_, value); }
void ByteWriter::putInt64(std::int64_t value) { appendLittleEndian(bytes_, static_cast<std::uint64_t>(value)); }
void ByteWriter::putFloat64(double value) { appendLittleEndian(bytes_, std::bit_cast<std::uint64_t>(value)); }

template <class T>
void ByteWriter::putScalars(std::span<const T> values) {
  // On a little-endian host the array in memory already has the message's byte order and goes in
  // as one block.
  if constexpr (std::endian::native == std::endian::little) {
    const auto* raw = reinterpret_cast<const std::uint8_t*>(values.data());
    bytes_.insert(bytes_.end(), raw, raw + values.size_bytes());
  } else {
    for (T value : values) appendLittleEndian(bytes_, std::bit_cast<Bits<T>>(value));
  }
}

void ByteWriter::alignTo(std::size_t alignment) {
  while (bytes_.size() % alignment != 0) bytes_.push_back(0);
}

// The template body lives in this .cpp, so other files can link only against the element types
// instantiated here.
template void ByteWriter::putScalars<std::int32_t>(std::span<const std::int32_t>);
template void ByteWriter::putScalars<std::int64_t>(std::span<const std::int64_t>);
template void ByteWriter::putScalars<float>(std::span<const float>);
template void ByteWriter::putScalars<double>(std::span<const double>);

void ByteReader::require(std::size_t count) const {
  if (count > remaining())
    throw CodecError(fmt::format("message truncated: {} more bytes needed at offset {}, {} left", count,
                                 position_, remaining()));
}

std::uint8_t ByteReader::readByte() {
  require(1);
  return bytes_[position_++];
}

// The result is a view into the caller's bytes, not a copy, and is valid only while they are. A
// failed check leaves the position where it was.
std::span<const std::uint8_t> ByteReader::readBytes(std::size_t count) {
  require(count);
  auto bytes = bytes_.subspan(position_, count);
  position_ += count;
  return bytes;
}

std::uint16_t ByteReader::readUint16() { return loadLittleEndian<std::uint16_t>(readBytes(2).data()); }
std::uint32_t ByteReader::readUint32() { return loadLittleEndian<std::uint32_t>(readBytes(4).data()); }
std::int64_t ByteReader::readInt64() {
  return static_cast<std::int64_t>(loadLittleEndian<std::uint64_t>(readBytes(8).data()));
}
double ByteReader::readFloat64() { return std::bit_cast<double>(loadLittleEndian<std::uint64_t>(readBytes(8).data())); }

template <class T>
std::vector<T> ByteReader::readScalars(std::size_t count) {
  // Checked by division so that a huge count cannot overflow the byte length.
  if (count > remaining() / sizeof(T))
    throw CodecError(fmt::format("message truncated: {} elements of {} bytes claimed at offset {}, {} bytes left",
                                 count, sizeof(T), position_, remaining()));
  // With 20 bytes left, 20 / 8 admits at most 2 doubles, so this product stays within what
  // remains.
  auto raw = readBytes(count * sizeof(T));
  std::vector<T> values(count);
  if constexpr (std::endian::native == std::endian::little) {
    // memcpy copes with a source that is not aligned for T. It is skipped for count 0, when data()
    // may be null.
    if (count) std::memcpy(values.data(), raw.data(), raw.size());
  } else {
    for (std::size_t i = 0; i < count; ++i)
      values[i] = std::bit_cast<T>(loadLittleEndian<Bits<T>>(raw.data() + i * sizeof(T)));
  }
  return values;
}

void ByteReader::alignTo(std::size_t alignment) {
  // At position 5 with alignment 8 this gives 3; at position 8 the outer remainder turns 8 into 0.
  // The alignment must not be zero.
  std::size_t padding = (alignment - position_ % alignment) % alignment;
  readBytes(padding);
}

template std::vector<std::int32_t> ByteReader::readScalars<std::int32_t>(std::size_t);
template std::vector<std::int64_t> ByteReader::readScalars<std::int64_t>(std::size_t);
template std::vector<float> ByteReader::readScalars<float>(std::size_t);
template std::vector<double> ByteReader::readScalars<double>(std::size_t);

}  // namespace engine
