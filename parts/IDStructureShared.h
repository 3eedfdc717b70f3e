#pragma once
// What the structure builders of the parts model share among their source files.

class BCArcLine;
class IDExportMetaData;
class KIStairAccess;
struct ProfileRecord;

// A new material of the given name: its id, or -1.
int NewMaterial(IDExportMetaData& m, const char16_t* name);

// The material (named after the profile's material) and cross section of a catalogue profile,
// its two sizes (h, b) exchanged when asked: the section's id (material set), or -1.
int ProfileSection(IDExportMetaData& m, const ProfileRecord& profile, bool exchange_sizes, int& material);

// The number of stringer pieces the stringer builders of this build will number: the sheet
// stringer pieces of both sides, the lateral sheet pieces, or the channel stringer bars. The
// step mounts are numbered after them.
int CountStringerPieces(const KIStairAccess& access);

// The length a tilted end cut adds to a beam: tan(90 - cut angle) x half the section's size A
// for a cut turned 0 or 180 degrees, x half its size B otherwise; 0 for a square cut.
double BeamEndExtension(double cut_angle, double cut_turn, double a, double b);

// Copies an outline's start and elements into a target with room for just those elements (a
// working outline's spare room is not carried into the model).
void CopyOutline(const BCArcLine& source, BCArcLine& target);

// The first plate cross section whose outline has as many elements as the given one, each
// within tol_r in length or radius and tol_a in sweep: its id, or -1.
int MatchingPlate(const IDExportMetaData& m, const BCArcLine& outline, double tol_r, double tol_a);
