#pragma once
// The fan zone's pages that introduce the group to a new fan, so that the games that ask for
// a member's face or a song's title are fair: the members (face, name, colour, birth date,
// height, blood group) and the song library, each song playable with its title.
namespace rt {
class Node;
}

void BuildMembersScene(rt::Node& root);
void BuildSongsScene(rt::Node& root);
