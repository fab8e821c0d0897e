#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// Bytes that do not form a valid message, or a value that cannot be written.
class CodecError : public std::runtime_error {
 public:
  explicit CodecError(const std::string& what) : std::runtime_error("codec error: " + what) {}
};

// Appends little-endian scalars to a message. Alignment counts from the start of the message,
// which is where the reader counts from too.
class ByteWriter {
 public:
  void putByte(std::uint8_t byte) { bytes_.push_back(byte); }
  void putBytes(std::span<const std::uint8_t> bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }
  void putUint16(std::uint16_t value);
  void putUint32(std::uint32_t value);
  void putInt32(std::int32_t value) { putUint32(static_cast<std::uint32_t>(value)); }
  void putInt64(std::int64_t value);
  void putFloat64(double value);
  template <class T>
  void putScalars(std::span<const T> values);
  void alignTo(std::size_t alignment);

  std::size_t size() const { return bytes_.size(); }
  void reserve(std::size_t count) { bytes_.reserve(count); }
  std::vector<std::uint8_t> take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

// Reads a message front to back. Every read checks the remaining length first and throws
// CodecError instead of reading past the end.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::uint8_t readByte();
  std::span<const std::uint8_t> readBytes(std::size_t count);
  std::uint16_t readUint16();
  std::uint32_t readUint32();
  std::int32_t readInt32() { return static_cast<std::int32_t>(readUint32()); }
  std::int64_t readInt64();
  double readFloat64();
  // `count` elements of T, little-endian; the caller has aligned the position already.
  template <class T>
  std::vector<T> readScalars(std::size_t count);
  void alignTo(std::size_t alignment);

  std::size_t position() const { return position_; }
  std::size_t remaining() const { return bytes_.size() - position_; }
  bool atEnd() const { return remaining() == 0; }

 private:
  void require(std::size_t count) const;

  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

}  // namespace engine
