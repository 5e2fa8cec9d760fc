#include "core/Singleton.h"

namespace game::internal {

std::string ServiceName(std::string_view prettyFunction) {
  // GCC and Clang write "... [with T = game::GameController]" or "[T = game::GameController]".
  const size_t at = prettyFunction.find("T = ");
  if (at == std::string_view::npos) return std::string(prettyFunction);
  std::string_view name = prettyFunction.substr(at + 4);
  name = name.substr(0, name.find_first_of(";]"));
  if (const size_t scope = name.rfind("::"); scope != std::string_view::npos) name = name.substr(scope + 2);
  return std::string(name);
}

}  // namespace game::internal
