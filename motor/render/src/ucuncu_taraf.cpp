// The one translation unit that holds the allocator's implementation (the PNG writer comes from
// the system's stb library).
#define VMA_IMPLEMENTATION
#include <vk_mem_alloc.h>
