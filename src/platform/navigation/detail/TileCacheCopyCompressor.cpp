/*
 * Both directions are a bounds check followed by a plain copy, so stored and raw sizes are equal.
 */
#include "platform/navigation/detail/TileCacheCopyCompressor.h"

#include <cstring>

dtStatus TileCacheCopyCompressor::compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                                           const int maxCompressedSize, int* compressedSize) {
  // Checked before the copy, so on failure neither the output buffer nor *compressedSize is
  // written.
  if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
  std::memcpy(compressed, buffer, static_cast<std::size_t>(bufferSize));
  *compressedSize = bufferSize;
  return DT_SUCCESS;
}

dtStatus TileCacheCopyCompressor::decompress(const unsigned char* compressed, const int compressedSize,
                                             unsigned char* buffer, const int maxBufferSize, int* bufferSize) {
  // An exact fit is accepted: maxBufferSize may equal compressedSize.
  if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
  std::memcpy(buffer, compressed, static_cast<std::size_t>(compressedSize));
  *bufferSize = compressedSize;
  return DT_SUCCESS;
}
