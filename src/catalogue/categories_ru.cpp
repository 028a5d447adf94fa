#include "catalogue/catalogue.h"
namespace qlv {
constexpr TCategories RussianCategories{};
}
