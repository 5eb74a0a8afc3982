// The one compilation of stb_image's and stb_truetype's code (the headers of Debian's
// libstb-dev): BMP and JPEG from memory only, and the rasteriser of TrueType glyphs.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#include <stb/stb_image.h>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
