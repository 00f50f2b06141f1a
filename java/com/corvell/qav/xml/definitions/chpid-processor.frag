# The CHPID details of parts bit 2: the CHPID's processor.
processor
css
