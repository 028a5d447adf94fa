#include "catalogue/catalogue.h"
namespace qlv {
constexpr TOptionLists RussianOptionLists{};
}
