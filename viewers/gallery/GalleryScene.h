#pragma once
// Scene data of "DAVU_Gallery": the thumbnail pages with their page bar, the full-photo viewer
// with its save button, and the loading overlay.
namespace rt {
class Node;
}

void BuildGalleryScene(rt::Node& root);
