#!/usr/bin/python3
"""Writes or checks docs/python-api.md, the reference of the redavudeva Python
package, from the package itself: every name of redavudeva.__all__ with its
signature from the type stubs (_redavudeva.pyi, which tests keep in step with
the module) and its docstring as help() shows it; every public member of each
class likewise.

    python_api_page.py --write PAGE   rewrite the page
    python_api_page.py --check PAGE   exit 1, with the differences, when the
                                      page is not what --write would write

The package is imported from the Python path (PYTHONPATH=build/dev/python).
"""
import argparse
import ast
import difflib
import inspect
import pathlib
import sys

import redavudeva

HEADER = """# Python API reference

<!-- Made by scripts/docs from the package's docstrings and type stubs: edit those, not this page. -->

The reference of the `redavudeva` package {version}, one section per public
name, as `help()` shows it; the guide is [python.md](python.md).

"""


def stub_definitions():
    """The stubs' functions and classes by name; a class maps to its members.
    Overloaded functions keep every signature."""
    path = pathlib.Path(redavudeva._redavudeva.__file__).with_name("_redavudeva.pyi")
    tree = ast.parse(path.read_text(encoding="utf-8"))
    definitions = {}
    for node in tree.body:
        if isinstance(node, ast.FunctionDef):
            definitions.setdefault(node.name, []).append(node)
        elif isinstance(node, ast.ClassDef):
            members = {}
            for item in node.body:
                if isinstance(item, ast.FunctionDef):
                    members.setdefault(item.name, []).append(item)
                elif isinstance(item, ast.AnnAssign):
                    members[item.target.id] = [item]
            definitions[node.name] = members
    return definitions


def signature(node, owner=None):
    """One line of Python for a stub's def or annotated attribute."""
    if isinstance(node, ast.AnnAssign):
        return f"{owner}.{node.target.id}: {ast.unparse(node.annotation)}"
    decorators = {ast.unparse(d) for d in node.decorator_list}
    name = f"{owner}.{node.name}" if owner else node.name
    if "property" in decorators:
        return f"{name}: {ast.unparse(node.returns)}  # read-only"
    parameters = parameter_list(node.args)
    if owner and "staticmethod" not in decorators:
        parameters = parameters[1:]  # self
    returns = f" -> {ast.unparse(node.returns)}" if node.returns else ""
    line = f"{name}({', '.join(parameters)}){returns}"
    if len(line) <= 88:
        return line
    return f"{name}(\n" + "".join(f"    {p},\n" for p in parameters) + f"){returns}"


def parameter_list(args):
    """Each parameter of a def as it is written: name, annotation, default."""

    def written(arg, default):
        text = arg.arg
        if arg.annotation is not None:
            text += f": {ast.unparse(arg.annotation)}"
        if default is not None:
            text += f" = {ast.unparse(default)}" if arg.annotation else f"={ast.unparse(default)}"
        return text

    positional = args.posonlyargs + args.args
    defaults = [None] * (len(positional) - len(args.defaults)) + list(args.defaults)
    parameters = [written(a, d) for a, d in zip(positional, defaults)]
    if args.vararg:
        parameters.append("*" + written(args.vararg, None))
    elif args.kwonlyargs:
        parameters.append("*")
    parameters += [written(a, d) for a, d in zip(args.kwonlyargs, args.kw_defaults)]
    if args.kwarg:
        parameters.append("**" + written(args.kwarg, None))
    return parameters


def docstring(item):
    """The docstring without the signatures it starts with (pybind11's, and
    one written by hand, each a paragraph that starts with the name)."""
    paragraphs = inspect.cleandoc(item.__doc__ or "").split("\n\n")
    name = getattr(item, "__name__", "")
    while paragraphs and name and paragraphs[0].startswith(f"{name}("):
        paragraphs.pop(0)
    return "\n\n".join(paragraphs).strip()


def section(level, title, signatures, text):
    out = f"{'#' * level} {title}\n\n"
    if signatures:
        out += "```python\n" + "\n".join(signatures) + "\n```\n\n"
    if text:
        out += "```text\n" + text + "\n```\n\n"
    return out


def class_section(name, cls, stubs):
    out = section(3, f"class {name}", [], docstring(cls))
    members = [m for m in vars(cls) if not m.startswith("_")]
    if "__len__" in vars(cls):
        members.append("__len__")
    for member in members:
        nodes = stubs.get(member)
        if not nodes:
            sys.exit(f"{name}.{member} is not in the type stubs _redavudeva.pyi")
        lines = [signature(node, name) for node in nodes]
        value = vars(cls)[member]
        text = docstring(value.__func__ if isinstance(value, staticmethod) else value)
        out += section(4, f"{name}.{member}", lines, text)
    return out


def page():
    stubs = stub_definitions()
    out = HEADER.format(version=redavudeva.__version__)
    out += section(2, "The module", ["import redavudeva", "redavudeva.__version__: str"],
                   inspect.cleandoc(redavudeva.__doc__))
    names = list(redavudeva.__all__)
    classes = [n for n in names if inspect.isclass(getattr(redavudeva, n))]
    functions = [n for n in names if n not in classes]
    out += "## Classes\n\n"
    for name in classes:
        if name not in stubs:
            sys.exit(f"{name} is not in the type stubs _redavudeva.pyi")
        out += class_section(name, getattr(redavudeva, name), stubs[name])
    out += "## Functions\n\n"
    for name in functions:
        if name not in stubs:
            sys.exit(f"{name} is not in the type stubs _redavudeva.pyi")
        lines = [signature(node) for node in stubs[name]]
        out += section(3, name, lines, docstring(getattr(redavudeva, name)))
    return out.rstrip("\n") + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    mode = parser.add_mutually_exclusive_group(required=True)
    mode.add_argument("--write", metavar="PAGE", type=pathlib.Path)
    mode.add_argument("--check", metavar="PAGE", type=pathlib.Path)
    arguments = parser.parse_args()
    text = page()
    if arguments.write:
        arguments.write.write_text(text, encoding="utf-8")
        return 0
    current = arguments.check.read_text(encoding="utf-8") if arguments.check.exists() else ""
    if current == text:
        return 0
    sys.stdout.writelines(difflib.unified_diff(current.splitlines(True), text.splitlines(True),
                                               str(arguments.check), "from the package"))
    print(f"\n{arguments.check} does not match the package's docstrings and stubs (the "
          "differences are above). Run scripts/docs to regenerate it.")
    return 1


if __name__ == "__main__":
    sys.exit(main())
