#pragma once
// Carried by every coin: ordinary, double (counts two) or part of a
// prepared arrangement (destroyed rather than pooled once collected).
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class MeshRenderer;
}

enum class CurrencyType { Ordinary = 0, Double = 1, ModelCoin = 2 };

class CurrencyTypeScript : public engine::Component {
public:
  CurrencyType _CurrencyType = CurrencyType::Ordinary;
  std::vector<std::string> _ListMaterial;  // [0] ordinary look, [1] double
  engine::MeshRenderer* _MeshRenderer = nullptr;
};
