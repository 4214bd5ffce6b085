// Module entry of Brindle-Core.so.
