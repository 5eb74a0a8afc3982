// The one compilation of stb_image's and stb_truetype's code (the headers of Debian's
// libstb-dev): BMP and JPEG from memory only, and the rasteriser of TrueType glyphs.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#if defined(__EMSCRIPTEN__) && defined(__SSE2__)
// stb_image takes its SSE2 code on x86 only; Emscripten's SSE2 headers turn it into
// WebAssembly's SIMD.
#define STBI__X64_TARGET
#endif
#include <stb/stb_image.h>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
