"""Checks who may include whom. Run by scripts/lint."""

import re
import sys
from pathlib import Path

# A subsystem includes those before it freely, and a later one only through that one's api/ folder.
SUBSYSTEMS = ["core", "ui", "web", "content", "account", "ar", "screens", "composer"]

# What the folders below the subsystems may include, besides themselves.
FOUNDATIONS = {
    "tracking": set(),
    "engine": set(),
    "platform": {"engine", "tracking"},
    "backend": {"engine", "tracking"},
}

# The headers of a wrapped library stay inside the folders that wrap it.
WRAPPED = {
    r"GLES\d/|EGL/": ["src/engine/graphics/"],
    r"SDL": ["src/platform/desktop/"],
    r"pango/|fontconfig/|freetype/|ft2build\.h|hb(-\w+)?\.h": ["src/engine/text/"],
    r"turbojpeg\.h|jpeglib\.h|spng\.h|libexif/": ["src/engine/image/"],
    r"yaml-cpp/": ["src/engine/data/"],
    r"libsecret/": ["src/platform/desktop/"],
    r"curl/": ["src/engine/http/"],
    r"zip\.h": ["src/engine/bundles/"],
    r"tiny_gltf\.h": ["src/engine/models/"],
    r"libav\w+/|libsw\w+/": ["src/engine/media/"],
    r"opencv2/": ["src/tracking/"],
    r"httplib\.h": ["backend/http/"],
    r"SQLiteCpp/": ["backend/storage/"],
}

INCLUDE = re.compile(r'\s*#\s*include\s*([<"])([^>"]+)')


def layering_fault(owner, header):
    folder, _, rest = header.partition("/")
    if ".." in header or not rest:
        return "name the header by its path from src/"
    if folder == owner or owner == "app":
        return None
    if owner in FOUNDATIONS:
        return None if folder in FOUNDATIONS[owner] else f"{owner}/ may not include {folder}/"
    if folder in ("app", "backend"):
        return f"a subsystem may not include {folder}/"
    if folder in SUBSYSTEMS[SUBSYSTEMS.index(owner) + 1 :] and not rest.startswith("api/"):
        return f"{owner}/ reaches {folder}/ only through {folder}/api/"
    return None


def wrapping_fault(path, header):
    for pattern, folders in WRAPPED.items():
        if re.match(pattern, header) and not path.as_posix().startswith(tuple(folders)):
            return f"this header belongs in {' or '.join(folders)}"
    return None


def faults():
    for path in sorted([*Path("src").rglob("*"), *Path("backend").rglob("*")]):
        if path.suffix not in (".h", ".cpp"):
            continue
        owner = path.parts[1] if path.parts[0] == "src" else "backend"
        for number, line in enumerate(path.read_text().splitlines(), 1):
            if match := INCLUDE.match(line):
                quote, header = match.groups()
                fault = layering_fault(owner, header) if quote == '"' else wrapping_fault(path, header)
                if fault:
                    yield f"{path}:{number}: {header}: {fault}"


if found := list(faults()):
    sys.exit("\n".join(found))
