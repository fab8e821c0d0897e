/*
 * Forwards calls to the libzip functions of the same names, which are looked up by name at run
 * time. In each wrapper BF_REAL sets up a function-local static pointer, and the call then passes
 * arguments and result through unchanged. The lookup thus happens once per function, and C++ makes
 * other threads wait while the first one does it.
 */
#include "platform/zip/lazy_zip.h"

#include "platform/lazy_library/lazy_library.h"

namespace platform::lazy_zip {

// libzip's own function `name`, looked up once.
#define BF_REAL(name) static const auto real = reinterpret_cast<decltype(&::name)>(lazy_library::resolve(BF_ZIP_LIBRARY, #name))

// Inside this namespace the plain name means the wrapper itself, so the macro writes `::` to reach
// libzip's declaration. decltype only reads its type and needs no link to the symbol.
zip_t* zip_open(const char* path, int flags, int* error) {
  BF_REAL(zip_open);
  return real(path, flags, error);
}
void zip_discard(zip_t* archive) {
  BF_REAL(zip_discard);
  real(archive);
}
const char* zip_strerror(zip_t* archive) {
  BF_REAL(zip_strerror);
  return real(archive);
}
// Pair with zip_error_fini(), after the text from zip_error_strerror() has been copied.
void zip_error_init_with_code(zip_error_t* error, int code) {
  BF_REAL(zip_error_init_with_code);
  real(error, code);
}
const char* zip_error_strerror(zip_error_t* error) {
  BF_REAL(zip_error_strerror);
  return real(error);
}
void zip_error_fini(zip_error_t* error) {
  BF_REAL(zip_error_fini);
  real(error);
}

zip_int64_t zip_get_num_entries(zip_t* archive, zip_flags_t flags) {
  BF_REAL(zip_get_num_entries);
  return real(archive, flags);
}
const char* zip_get_name(zip_t* archive, zip_uint64_t index, zip_flags_t flags) {
  BF_REAL(zip_get_name);
  return real(archive, index, flags);
}
int zip_stat_index(zip_t* archive, zip_uint64_t index, zip_flags_t flags, zip_stat_t* info) {
  BF_REAL(zip_stat_index);
  return real(archive, index, flags, info);
}
int zip_file_get_external_attributes(zip_t* archive, zip_uint64_t index, zip_flags_t flags, zip_uint8_t* system,
                                     zip_uint32_t* attributes) {
  BF_REAL(zip_file_get_external_attributes);
  return real(archive, index, flags, system, attributes);
}

zip_file_t* zip_fopen_index(zip_t* archive, zip_uint64_t index, zip_flags_t flags) {
  BF_REAL(zip_fopen_index);
  return real(archive, index, flags);
}
// Gives the number of bytes read, 0 at the end of the entry and a negative number on failure.
zip_int64_t zip_fread(zip_file_t* file, void* buffer, zip_uint64_t size) {
  BF_REAL(zip_fread);
  return real(file, buffer, size);
}
// The text belongs to `file`, so use or copy it before zip_fclose().
const char* zip_file_strerror(zip_file_t* file) {
  BF_REAL(zip_file_strerror);
  return real(file);
}
int zip_fclose(zip_file_t* file) {
  BF_REAL(zip_fclose);
  return real(file);
}

}  // namespace platform::lazy_zip
