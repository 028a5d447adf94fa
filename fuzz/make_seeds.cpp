// Writes seed inputs for the fuzz targets that read text: fan-like texts and fans' posts from the
// generator the tests share, short and long, so that fuzzing starts from codes as fans paste them.
//
//     qlv_fuzz_seeds FOLDER [COUNT]

#include "fan_text.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char **argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: qlv_fuzz_seeds FOLDER [COUNT]\n");
        return 2;
    }
    const int count = argc == 3 ? std::atoi(argv[2]) : 16;
    for (int k = 0; k < count; ++k) {
        // From one post to about a kilobyte: small inputs keep the sanitized reader fast.
        const std::size_t size = 64 + std::size_t(k) * std::size_t(k) * 4;
        // Spoilt codes, and codes among the words of fans' posts.
        for (const char *kind : {"fan-text-", "fan-posts-"}) {
            const std::string path = std::string(argv[1]) + "/" + kind + std::to_string(k) + ".txt";
            std::ofstream out(path, std::ios::binary);
            out << (kind[4] == 't' ? qlv::testsupport::FanText(size, unsigned(1000 + k))
                                   : qlv::testsupport::FanPosts(size, unsigned(2000 + k)));
            if (!out) {
                std::fprintf(stderr, "cannot write %s\n", path.c_str());
                return 1;
            }
        }
    }
    return 0;
}
