"""The looks of the generated level pieces: the mesh each one draws (a box of its size, a
barrel's cylinder) and the materials of floors and walls. generate_level_content.py asks for a
piece's look where it builds the piece, and writes what was asked for with the rest of the
content: one mesh file per distinct shape in content/meshes/levels/.
"""
import pathlib

MESHES = pathlib.Path(__file__).resolve().parent.parent / "content" / "meshes" / "levels"

FLOOR_MATERIAL = "FloorMaterial"
WALL_MATERIAL = "WallMaterial"
# (material, colour) of the surfaces that don't follow the environment's prop skins.
SURFACES = [(FLOOR_MATERIAL, [0.42, 0.43, 0.45, 1]), (WALL_MATERIAL, [0.62, 0.6, 0.58, 1])]

_meshes = {}


def _number(value):
    text = f"{value:g}"
    return text.replace("-", "m").replace(".", "p")


def box(size, center=(0, 0, 0)):
    """The address of a box mesh of the size, around the centre."""
    address = "Box" + "x".join(_number(s) for s in size)
    if any(center):
        address += "At" + "_".join(_number(c) for c in center)
    _meshes[address] = {"primitive": "box", "size": [round(s, 4) for s in size], "center": list(center)}
    return address


def barrel():
    """A standing barrel, its bottom at the origin."""
    _meshes["Barrel"] = {"primitive": "cylinder", "radius": 0.4, "height": 1.2, "center": [0, 0.6, 0]}
    return "Barrel"


def mesh_filter(mesh):
    return {"type": "MeshFilter", "fields": {"sharedMesh": mesh}}


def drawn(mesh, material):
    """The components that draw a mesh with a material."""
    return [mesh_filter(mesh), {"type": "MeshRenderer", "fields": {"sharedMaterials": [material]}}]


def prop_mesh(key):
    """The mesh of a prop of the key: a crate stands as a box, a barrel as a cylinder."""
    return barrel() if key == "Barrel" else box((1, 1, 1), (0, 0.5, 0))


def write_all(write, skins):
    """Writes every mesh asked for (and removes meshes no piece asks for any more) and the
    surface materials, in the props' shader, into the skins folder."""
    for stale in MESHES.glob("*.mesh.json"):
        if stale.name[: -len(".mesh.json")] not in _meshes:
            stale.unlink()
    for address, document in sorted(_meshes.items()):
        write(MESHES / f"{address}.mesh.json", document)
    for material, color in SURFACES:
        write(skins / f"{material}.material.json", {"shader": "PropShader", "colors": [{"name": "_Color", "value": color}]})
