#pragma once

#include <recastnavigation/DetourTileCacheBuilder.h>

// Stores tile layers as they are: levels are small, so memory matters less than rebuild time.
class TileCacheCopyCompressor : public dtTileCacheCompressor {
 public:
  int maxCompressedSize(const int bufferSize) override { return bufferSize; }
  dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                    const int maxCompressedSize, int* compressedSize) override;
  dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                      const int maxBufferSize, int* bufferSize) override;
};
