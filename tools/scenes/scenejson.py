"""The pieces every scene generator builds its JSON from: references, event calls, components and
scene objects, in the data-file format the game reads. Fields left at their defaults are left out."""


def ref(i, path=None):
    r = {"ref": i}
    if path:
        r["path"] = path
    return r


def call(target, component, operation, argument=None):
    c = {"target": ref(target), "component": component, "operation": operation}
    if argument is not None:
        c["argument"] = argument
    return c


def comp(type_, fields=None, id_=None, enabled=True):
    c = {"type": type_}
    if id_:
        c["id"] = id_
    if not enabled:
        c["enabled"] = False
    if fields:
        c["fields"] = fields
    return c


def obj(name, transform=None, components=None, children=None, id_=None, tag=None, active=True):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    if id_:
        o["id"] = id_
    if transform:
        o["transform"] = transform
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o
