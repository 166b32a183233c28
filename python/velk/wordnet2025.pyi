# The names velk.wordnet2025 binds at import: velk.wordnet's, over another
# release (velk/wordnet.pyi holds them for static tools).
from velk.wordnet import *
from velk.wordnet import __all__ as __all__
