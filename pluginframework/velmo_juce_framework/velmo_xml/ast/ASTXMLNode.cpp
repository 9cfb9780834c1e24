#include "velmo_xml/ast/ASTXMLNode.h"

#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
 #define VELMO_XML_POISON_FREE_BLOCKS 1
#elif defined(__has_feature)
 #if __has_feature(address_sanitizer)
  #define VELMO_XML_POISON_FREE_BLOCKS 1
 #endif
#endif

#if VELMO_XML_POISON_FREE_BLOCKS
 #include <sanitizer/asan_interface.h>
#endif

namespace velmo::xml
{
namespace
{
/** Under AddressSanitizer the blocks not handed out (free ones and the rest of a chunk) are
    marked unaddressable, so that a node read after its tree was freed is reported as it would
    be on the general heap. */
inline void markUnused (void* bytes, std::size_t size) noexcept
{
   #if VELMO_XML_POISON_FREE_BLOCKS
    ASAN_POISON_MEMORY_REGION (bytes, size);
   #else
    (void) bytes;
    (void) size;
   #endif
}

inline void markInUse (void* bytes, std::size_t size) noexcept
{
   #if VELMO_XML_POISON_FREE_BLOCKS
    ASAN_UNPOISON_MEMORY_REGION (bytes, size);
   #else
    (void) bytes;
    (void) size;
   #endif
}

constexpr std::size_t blockGranule = 16;
constexpr std::size_t largestPooledBlock = 256;
constexpr std::size_t sizeClasses = largestPooledBlock / blockGranule;
constexpr std::size_t chunkBytes = 64 * 1024;

struct FreeBlock
{
    FreeBlock* next;
};

/** Blocks are carved from chunks that are never given back: a block freed on another thread
    joins that thread's lists, so no chunk is ever known to be unused. The registry keeps them
    reachable for leak checkers. */
char* newChunk()
{
    struct Registry
    {
        std::mutex lock;
        std::vector<std::unique_ptr<char[]>> chunks;
    };

    static auto* registry = new Registry();
    auto chunk = std::make_unique<char[]> (chunkBytes);
    auto* bytes = chunk.get();
    markUnused (bytes, chunkBytes);
    const std::scoped_lock guard (registry->lock);
    registry->chunks.push_back (std::move (chunk));
    return bytes;
}

struct ThreadBlocks
{
    FreeBlock* freeLists[sizeClasses] {};
    char* chunk = nullptr;
    std::size_t chunkLeft = 0;
};

thread_local ThreadBlocks threadBlocks;

std::size_t sizeClassOf (std::size_t size) noexcept { return (size - 1) / blockGranule; }
} // namespace

void* ASTXMLNode::operator new (std::size_t size)
{
    if (size == 0 || size > largestPooledBlock)
        return ::operator new (size);

    auto& blocks = threadBlocks;
    const auto sizeClass = sizeClassOf (size);
    const auto bytes = (sizeClass + 1) * blockGranule;

    if (auto* block = blocks.freeLists[sizeClass])
    {
        markInUse (block, bytes);

        // A freed tree leaves its blocks spread over memory that has mostly left the cache, and
        // the next block's link is read only at the next request: fetch it now, so that the
        // node being made here and the next block's fetch overlap.
        auto* next = block->next;
        blocks.freeLists[sizeClass] = next;
        __builtin_prefetch (next);
        return block;
    }

    if (blocks.chunkLeft < bytes)
    {
        blocks.chunk = newChunk();
        blocks.chunkLeft = chunkBytes;
    }

    auto* block = blocks.chunk;
    blocks.chunk += bytes;
    blocks.chunkLeft -= bytes;
    markInUse (block, bytes);
    return block;
}

void ASTXMLNode::operator delete (void* pointer, std::size_t size) noexcept
{
    if (pointer == nullptr)
        return;

    if (size == 0 || size > largestPooledBlock)
    {
        ::operator delete (pointer);
        return;
    }

    const auto sizeClass = sizeClassOf (size);
    auto& list = threadBlocks.freeLists[sizeClass];
    list = new (pointer) FreeBlock { list };
    markUnused (pointer, (sizeClass + 1) * blockGranule);
}
} // namespace velmo::xml
