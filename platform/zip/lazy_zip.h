#pragma once

// libzip's calls as the platform's code makes them, with libzip loaded at the first call rather
// than at start (platform/lazy_library): libzip needs the TLS library (for encrypted archives),
// which takes a cold start some thousands of symbol look-ups and 3 MiB that the first screen does
// not use. Each has libzip's own name and signature.

#include <zip.h>

namespace platform::lazy_zip {

zip_t* zip_open(const char* path, int flags, int* error);
void zip_discard(zip_t* archive);
const char* zip_strerror(zip_t* archive);
void zip_error_init_with_code(zip_error_t* error, int code);
const char* zip_error_strerror(zip_error_t* error);
void zip_error_fini(zip_error_t* error);

zip_int64_t zip_get_num_entries(zip_t* archive, zip_flags_t flags);
const char* zip_get_name(zip_t* archive, zip_uint64_t index, zip_flags_t flags);
int zip_stat_index(zip_t* archive, zip_uint64_t index, zip_flags_t flags, zip_stat_t* info);
int zip_file_get_external_attributes(zip_t* archive, zip_uint64_t index, zip_flags_t flags, zip_uint8_t* system,
                                     zip_uint32_t* attributes);

zip_file_t* zip_fopen_index(zip_t* archive, zip_uint64_t index, zip_flags_t flags);
zip_int64_t zip_fread(zip_file_t* file, void* buffer, zip_uint64_t size);
const char* zip_file_strerror(zip_file_t* file);
int zip_fclose(zip_file_t* file);

}  // namespace platform::lazy_zip
