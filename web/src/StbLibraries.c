/* The stb libraries the renderer uses, compiled in: the desktop links Debian's libstb instead.
   (The picture decoder is built inside host/ui/Picture.cpp on every platform.) */
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_image_write.h>
#include <stb_rect_pack.h>
#include <stb_truetype.h>
