#pragma once
namespace rt {
class Node;
}
// The song cocktail's scene ("GAME_1_3").
void BuildCocktailScene(rt::Node& root);
