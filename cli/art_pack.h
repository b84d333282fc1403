// Packing a sprite straight from its art: the members are made in a
// temporary folder and packed as pack packs member files, so the container
// is an ordinary one (extracting and re-packing it gives the same bytes).
#pragma once

#include "cli/messages.h"
#include "cli/pack_one.h"

// The outcome's reads are the art files; its notes the error figures.
PackOutcome PackArtOne(const CreateValues& values, const ArtOptions& options, PackCheck check);
