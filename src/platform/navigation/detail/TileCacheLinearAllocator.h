#pragma once

#include <recastnavigation/DetourTileCacheBuilder.h>

#include <cstddef>
#include <vector>

// Scratch memory for rebuilding one tile: allocations come from one buffer that is emptied
// before each tile, so a rebuild at run time does not touch the heap. A rebuild that needs more
// than the capacity fails (the tile cache reports out of memory) and is logged by the caller.
class TileCacheLinearAllocator : public dtTileCacheAlloc {
 public:
  explicit TileCacheLinearAllocator(std::size_t capacity) : _buffer(capacity) {}

  void reset() override { _top = 0; }
  void* alloc(const size_t size) override;
  void free(void* /*ptr*/) override {}

  std::size_t capacity() const { return _buffer.size(); }

 private:
  std::vector<unsigned char> _buffer;
  std::size_t _top = 0;
};
