#include "catalogue/catalogue.h"
namespace qlv {
constexpr TOptionLists EnglishOptionLists{};
}
